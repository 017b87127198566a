/*
 * Decides, before Qt starts, which platform to start on, or why no display can be reached. An X
 * display counts when libxcb, opened at run time, makes a connection without error. A Wayland
 * display counts when its socket accepts a connection or a socket was handed down, and it is
 * usable only if a Qt Wayland platform plugin is found. ChooseDisplay applies these checks to the
 * user's named platforms in list order, or else tries X and then Wayland, and builds the one-line
 * failure from the environment.
 */
#include "DisplayCheck.h"

#include <QDir>
#include <QLibraryInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace cq::desktop {

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the X display takes a connection, asked through libxcb as Qt's xcb
// platform asks it. Without libxcb that platform cannot load either.
bool XDisplayAnswers()
{
    if (Env("DISPLAY").empty())
        return false;
    // libxcb is loaded at run time, so the program can start without it; RTLD_LOCAL keeps its
    // symbols out of the global namespace.
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return false;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool answers = false;
    if (connect && hasError && disconnect) {
        // A null display name makes libxcb use DISPLAY. The connection is closed again at once,
        // since only the answer is wanted.
        void* connection = connect(nullptr, nullptr);
        answers = connection && hasError(connection) == 0;
        if (connection)
            disconnect(connection);
    }
    dlclose(xcb);
    return answers;
}

// The compositor's socket, as libwayland-client finds it.
std::string WaylandSocketPath()
{
    const std::string name = Env("WAYLAND_DISPLAY");
    // An absolute WAYLAND_DISPLAY is used as it is; a relative one lies in XDG_RUNTIME_DIR, and
    // without that folder there is no path.
    if (name.empty() || name.front() == '/')
        return name;
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + '/' + name;
}

bool WaylandDisplayAnswers()
{
    if (!Env("WAYLAND_SOCKET").empty()) // a connection handed down by the compositor
        return true;
    const std::string path = WaylandSocketPath();
    sockaddr_un address{};
    // sun_path must hold the path and its terminating NUL, so a path of exactly sizeof sun_path
    // characters is refused.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

// Qt's Wayland platform (package qt6-wayland) in any folder Qt looks in.
bool WaylandPlatformInstalled()
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
    // Each colon-separated QT_PLUGIN_PATH entry adds its platforms subfolder, while
    // QT_QPA_PLATFORM_PLUGIN_PATH names the platforms folder itself.
    for (const QString& dir : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/platforms");
    if (const QString dir = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !dir.isEmpty())
        folders << dir;
    for (const QString& folder : folders)
        if (!QDir(folder).entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// The platform the user names: -platform NAME, else QT_QPA_PLATFORM.
std::string NamedPlatform(int argc, char* argv[])
{
    // i + 1 < argc ensures the option has a value; a trailing -platform with no value is ignored,
    // and QT_QPA_PLATFORM is used instead.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform")
            return argv[i + 1];
    }
    return Env("QT_QPA_PLATFORM");
}

std::string NoDisplayLine(help::Language language, bool waylandAnswers)
{
    const bool zh = language == help::Language::Chinese;
    const std::string display = Env("DISPLAY");
    const std::string wayland = Env("WAYLAND_DISPLAY");
    std::string x;
    if (display.empty())
        x = zh ? "DISPLAY 未设置" : "DISPLAY is not set";
    else
        x = zh ? "DISPLAY=" + display + " 连不上" : "DISPLAY=" + display + " does not answer";
    std::string w;
    // When a Wayland display answers but the Qt plugin is missing, the missing plugin is named as
    // the cause instead of WAYLAND_DISPLAY's value.
    if (waylandAnswers)
        w = zh ? "Wayland 显示可以连接，但没有安装 Qt 的 Wayland 支持（软件包 qt6-wayland）"
               : "the Wayland display answers, but Qt's Wayland support (package qt6-wayland) is not installed";
    else if (wayland.empty())
        w = zh ? "WAYLAND_DISPLAY 未设置" : "WAYLAND_DISPLAY is not set";
    else
        w = zh ? "WAYLAND_DISPLAY=" + wayland + " 连不上" : "WAYLAND_DISPLAY=" + wayland + " does not answer";
    if (zh)
        return "chengqiong：没有可用的图形显示（" + x + "；" + w + "）；请在桌面会话中启动，或改用 chengqiong-cli。\n";
    return "chengqiong: no display can be reached (" + x + "; " + w +
           "); start it in a desktop session, or use chengqiong-cli.\n";
}

} // namespace

DisplayChoice ChooseDisplay(int argc, char* argv[], help::Language language)
{
    const std::string named = NamedPlatform(argc, argv);
    if (!named.empty()) {
        // Qt tries the platforms of a list in turn: one that can start is enough.
        std::string_view rest = named;
        // The named platform may be a list separated by ';', and each entry may be followed by ':'
        // and options. "wayland:foo;xcb" yields the names "wayland" and "xcb".
        while (!rest.empty()) {
            const std::string_view entry = rest.substr(0, rest.find(';'));
            // The min keeps the last entry, which has no ';' after it, from removing past the end.
            rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
            const std::string_view name = entry.substr(0, entry.find(':'));
            if (name == "xcb") {
                if (XDisplayAnswers())
                    return {};
            } else if (name.starts_with("wayland")) {
                // Any name that starts with wayland, such as wayland-egl, needs both a reachable
                // display and the plugin.
                if (WaylandDisplayAnswers() && WaylandPlatformInstalled())
                    return {};
            } else if (!name.empty()) {
                return {}; // offscreen, vnc, eglfs …: Qt's to judge
            }
        }
        // No listed platform could start, so the platform stays empty and the failure line is set.
        return {{}, NoDisplayLine(language, WaylandDisplayAnswers())};
    }
    // The chosen name is returned so that Qt starts on the display that was just found answering.
    if (XDisplayAnswers())
        return {"xcb", {}};
    if (WaylandDisplayAnswers()) {
        if (WaylandPlatformInstalled())
            return {"wayland", {}};
        return {{}, NoDisplayLine(language, true)};
    }
    return {{}, NoDisplayLine(language, false)};
}

} // namespace cq::desktop
