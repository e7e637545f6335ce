#pragma once

// What the desktop host and its shell integration plugin agree on. The host
// names the plugin by its key and marks each window it wants on a desktop
// layer with a property; the plugin turns only those into layer surfaces.

// The plugin's key: the value of QT_WAYLAND_SHELL_INTEGRATION that picks it.
constexpr char kLayerShellPluginKey[] = "glimmerbox-layer-shell";

// The plugin's file in the "wayland-shell-integration" folder below a
// plugin path; the host adds its program folder to the plugin paths.
constexpr char kLayerShellPluginFolder[] = "wayland-shell-integration";
constexpr char kLayerShellPluginFile[] = "libglimmerbox-layer-shell.so";

// The QWindow property naming the layer a window goes on: "background" or
// "bottom" for the host's desktop, "overlay" for the wizard's frame
// placement, above every window. A window without it is an ordinary window.
constexpr char kLayerProperty[] = "glimmerboxLayer";
constexpr char kBackgroundLayer[] = "background";
constexpr char kBottomLayer[] = "bottom";
constexpr char kOverlayLayer[] = "overlay";

// The QWindow property saying whether a layer surface takes the keyboard:
// "exclusive" (all keys while it is shown) or "on-demand" (when clicked).
// Without it the surface never takes the keyboard, as the desktop must not.
constexpr char kKeyboardProperty[] = "glimmerboxKeyboard";
constexpr char kKeyboardExclusive[] = "exclusive";
constexpr char kKeyboardOnDemand[] = "on-demand";

// The QWindow properties that place a layer surface on part of its output
// rather than over all of it. The edges it is anchored to: a QStringList of
// kAnchorTop, kAnchorBottom, kAnchorLeft and kAnchorRight. Its distance from
// those edges: a QMargins in the output's logical pixels. Its size: a QSize in
// logical pixels, 0 along an axis anchored at both ends, which the compositor
// then fills. A window that sets none covers its whole output.
constexpr char kAnchorsProperty[] = "glimmerboxAnchors";
constexpr char kMarginsProperty[] = "glimmerboxMargins";
constexpr char kSizeProperty[] = "glimmerboxSize";
constexpr char kAnchorTop[] = "top";
constexpr char kAnchorBottom[] = "bottom";
constexpr char kAnchorLeft[] = "left";
constexpr char kAnchorRight[] = "right";

// The compositor's names for the surfaces (its rules can match them): the
// host's desktop, and the wizard's overlay.
constexpr char kLayerNamespace[] = "glimmerbox-deskhost";
constexpr char kOverlayNamespace[] = "glimmerbox-placement";

// The key in the plugin's metadata that names the Qt it was built against.
constexpr char kBuiltForQtKey[] = "builtForQt";
