// A pointer for a compositor that has no input devices (a headless sway):
// while this runs, the seat has a pointer, which the desktop checks move and
// click through sway's own seat cursor commands. Ends when the compositor
// does.
//
// With "drag", it drags instead, from where the seat's cursor is, by `dx`,
// `dy` in five steps, and ends: sway's cursor commands send no motion to a
// client while a button is held, and a device's own motion does.
//
//   VirtualPointer                  (WAYLAND_DISPLAY names the compositor)
//   VirtualPointer drag <dx> <dy>
#include "wayland-wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/input-event-codes.h>
#include <wayland-client.h>

namespace {

struct Globals
{
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t id, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, id, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, id, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemoved};

} // namespace

namespace {
void Drag(wl_display* display, zwlr_virtual_pointer_v1* pointer, double dx, double dy)
{
    uint32_t time = 0;
    auto button = [&](uint32_t state) {
        zwlr_virtual_pointer_v1_button(pointer, ++time, BTN_LEFT, state);
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    };
    button(WL_POINTER_BUTTON_STATE_PRESSED);
    constexpr int kSteps = 5;
    for (int step = 0; step < kSteps; ++step) {
        zwlr_virtual_pointer_v1_motion(pointer, ++time, wl_fixed_from_double(dx / kSteps),
                                       wl_fixed_from_double(dy / kSteps));
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    }
    button(WL_POINTER_BUTTON_STATE_RELEASED);
}
} // namespace

int main(int argc, char* argv[])
{
    const bool drag = argc == 4 && std::strcmp(argv[1], "drag") == 0;
    if (argc != 1 && !drag) {
        std::fprintf(stderr, "usage: VirtualPointer [drag <dx> <dy>]\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "VirtualPointer: no compositor\n");
        return 1;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr) {
        std::fprintf(stderr, "VirtualPointer: the compositor has no virtual pointers\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    wl_display_roundtrip(display);
    if (drag) {
        Drag(display, pointer, std::atof(argv[2]), std::atof(argv[3]));
        zwlr_virtual_pointer_v1_destroy(pointer);
        wl_display_roundtrip(display);
        return 0;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
