// Times the wizard from its start to its first window on the screen against a
// minimal Qt dialog, both started the same way on the same X display. The
// window counts as shown when the X server maps it (or the window manager's
// frame around it); the program is then ended and the next one started.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {
using Clock = std::chrono::steady_clock;

struct CStats
{
    double min = 0, median = 0, max = 0;
};

CStats Stats(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Starts `program`, waits until a top-level window appears on the screen and
// returns the seconds that took; negative when the program ended first or
// showed nothing within the time limit.
double TimeToFirstWindow(xcb_connection_t* connection, const std::string& program)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    double seconds = -1;
    const int fd = xcb_get_file_descriptor(connection);
    while (seconds < 0 && Clock::now() - start < std::chrono::seconds(30)) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection))
                break;
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(fd, &fds);
            timeval wait{0, 100000};
            select(fd + 1, &fds, nullptr, nullptr, &wait);
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return -1;
            continue;
        }
        // Override-redirect windows (tooltips, drag helpers) are not the
        // program's window; a managed window is mapped inside its frame.
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (!map->override_redirect)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        free(event);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Whatever the ended program left in the queue belongs to it.
    for (xcb_generic_event_t* event; (event = xcb_poll_for_event(connection)) != nullptr;)
        free(event);
    return seconds;
}
} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const std::string wizard = argc > 2 ? argv[2] : GB_WIZARD;
    const std::string peer = GB_PEER;
    if (getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "needs an X display: start Xvfb (and a window manager) and set "
                             "DISPLAY\n");
        return 1;
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // The wizard keeps its files in a folder of our own, not in the user's
    // settings or beside the program.
    char folder[] = "/tmp/bench_startup-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return 1;
    const std::string config = std::string(folder) + "/config";
    const std::string vendor = config + "/Quorval Software";
    mkdir(config.c_str(), 0700);
    mkdir(vendor.c_str(), 0700);
    if (FILE* profile = std::fopen((vendor + "/DeskReel.conf").c_str(), "w")) {
        std::fprintf(profile, "[Files]\nLastRun=%s\nWebPage=%s\n", folder, folder);
        std::fclose(profile);
    }
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // One untimed start of each fills the file cache.
    TimeToFirstWindow(connection, peer);
    TimeToFirstWindow(connection, wizard);
    std::vector<double> peerTimes, wizardTimes;
    for (int round = 0; round < rounds; ++round) {
        const double p = TimeToFirstWindow(connection, peer);
        const double w = TimeToFirstWindow(connection, wizard);
        if (p < 0 || w < 0) {
            std::fprintf(stderr, "%s showed no window\n", p < 0 ? peer.c_str() : wizard.c_str());
            return 1;
        }
        peerTimes.push_back(p);
        wizardTimes.push_back(w);
    }
    const std::string cleanup = std::string("rm -rf '") + folder + "'";
    if (std::system(cleanup.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", folder);

    const CStats p = Stats(peerTimes);
    const CStats w = Stats(wizardTimes);
    std::printf("start to first window, %d rounds, alternating (seconds: min / median / max)\n",
                rounds);
    std::printf("minimal QDialog: %.3f / %.3f / %.3f\n", p.min, p.median, p.max);
    std::printf("DeskReel:        %.3f / %.3f / %.3f\n", w.min, w.median, w.max);
    std::printf("ratio DeskReel / QDialog: %.2fx min, %.2fx median, %.2fx max (goal: at most "
                "1.3x)\n",
                w.min / p.min, w.median / p.median, w.max / p.max);
    return 0;
}
