// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// A private folder removed afterwards, and environment variables put back as they were.
class CTemporaryFolder {
public:
    CTemporaryFolder() {
        const char* base = std::getenv("TMPDIR");
        // An unset and an empty TMPDIR both mean /tmp. mkdtemp() writes the final name over the X
        // characters, so it needs a writable buffer.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/fonts-XXXXXX";
        // On failure the path stays empty, which callers must check before building names from it.
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CTemporaryFolder() {
        // Goes backwards because a variable set twice has two entries, and the oldest value must
        // be restored last.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        // Errors are swallowed because a destructor must not throw.
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the folder and restore the variables a second time.
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // value nullptr unsets the variable.
    void SetEnv(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        // Copied before the change, since setenv() may invalidate the pointer from getenv().
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

    static void Write(const std::string& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
        ASSERT_TRUE(out.good()) << path;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string m_path;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
