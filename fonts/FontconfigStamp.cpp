// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts/FontconfigStamp.h"

#include <cstdlib>
#include <set>

#include <sys/stat.h>

namespace {

// Variables that change which files fontconfig reads or how it ranks faces (the default
// language comes from FC_LANG or the locale).
constexpr const char* kVariables[] = {
    "FONTCONFIG_FILE",
    "FONTCONFIG_PATH",
    "FONTCONFIG_SYSROOT",
    "FC_LANG",
    "LANG",
    "LC_ALL",
    "LC_CTYPE",
    "HOME",
    "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",
    "XDG_CACHE_HOME",
};

// An unset variable is kept as nullopt, apart from one set to an empty string, so a switch between
// the two makes IsCurrent fail. The order is that of kVariables, which lets two results be
// compared entry by entry.
std::vector<std::pair<std::string, std::optional<std::string>>> Environment() {
    std::vector<std::pair<std::string, std::optional<std::string>>> values;
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        values.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    return values;
}

// Works on the text alone: "/etc/fonts/fonts.conf" gives "/etc/fonts", "/fonts.conf" gives "/",
// and a bare "fonts.conf" gives ".".
std::string Parent(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The per-user configuration that the stock configuration includes when it exists, so
// creating it later must be noticed.
std::vector<std::string> UserConfigPlaces() {
    std::vector<std::string> places;
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string configHome;
    // An empty XDG_CONFIG_HOME counts as unset: with HOME=/home/u the folder is then
    // /home/u/.config. With neither set, configHome stays empty and its four places are left out.
    if (xdg && *xdg)
        configHome = xdg;
    else if (home && *home)
        configHome = std::string(home) + "/.config";
    if (!configHome.empty()) {
        places.push_back(configHome);
        places.push_back(configHome + "/fontconfig");
        places.push_back(configHome + "/fontconfig/fonts.conf");
        places.push_back(configHome + "/fontconfig/conf.d");
    }
    if (home && *home) {
        places.push_back(std::string(home) + "/.fonts.conf");
        places.push_back(std::string(home) + "/.fonts.conf.d");
    }
    return places;
}

// Stats each distinct path once, in order of first arrival. That order matters because two stamps
// compare their file lists position by position.
class CPathList {
public:
    void Add(const std::string& path) {
        if (!path.empty() && m_seen.insert(path).second)
            m_files.push_back(StateOf(path));
    }
    // Takes over list and frees it. With withParents the folder of each entry is recorded too: its
    // modification time moves when a file is added or removed there, which the entries themselves
    // would not show.
    void AddAll(FcStrList* list, bool withParents) {
        if (!list)
            return;
        while (FcChar8* item = FcStrListNext(list)) {
            const std::string path = reinterpret_cast<const char*>(item);
            Add(path);
            if (withParents)
                Add(Parent(path));
        }
        FcStrListDone(list);
    }
    std::vector<FileState> Take() { return std::move(m_files); }

private:
    std::set<std::string> m_seen;
    std::vector<FileState> m_files;
};

} // namespace

// stat follows symbolic links, so the target's time and size are recorded. When it fails for
// whatever reason, exists stays false and both numbers stay 0, so two failed looks at a path
// compare equal.
FileState StateOf(const std::string& path) {
    FileState state;
    state.path = path;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        state.exists = true;
        // Seconds are widened to 64 bits before the multiplication: 2 s and 5 ns give 2000000005.
        state.mtimeNs =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
        state.size = static_cast<std::int64_t>(info.st_size);
    }
    return state;
}

FontconfigStamp StampOf(FcConfig* config) {
    FontconfigStamp stamp;
    stamp.version = FcGetVersion();
    stamp.environment = Environment();
    CPathList paths;
    if (config) {
        paths.AddAll(FcConfigGetConfigFiles(config), true);
        paths.AddAll(FcConfigGetConfigDirs(config), false);
        paths.AddAll(FcConfigGetFontDirs(config), false);
        paths.AddAll(FcConfigGetCacheDirs(config), false);
    }
    for (const std::string& place : UserConfigPlaces())
        paths.Add(place);
    stamp.files = paths.Take();
    return stamp;
}

bool IsCurrent(const FontconfigStamp& stamp) {
    if (stamp.version != FcGetVersion() || stamp.environment != Environment())
        return false;
    for (const FileState& file : stamp.files) {
        if (StateOf(file.path) != file)
            return false;
    }
    return true;
}
