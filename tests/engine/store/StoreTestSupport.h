#pragma once
// Helpers for the store's tests: a private folder that is removed afterwards, and a capture of the
// error lines written while it lives.

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test {

/// A fresh folder under the temporary folder, removed with everything in it on destruction.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "eureka-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    /// The folder's path joined with a file name.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    /// The names of the files in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

/// Collects error lines until destroyed.
class ErrorLines {
public:
    ErrorLines() {
        eng::log::SetCapture([this](std::string_view line, bool isError) {
            if (isError) lines.emplace_back(line);
        });
    }
    ~ErrorLines() { eng::log::SetCapture(nullptr); }
    /// How many lines contain every one of the given words.
    size_t Count(std::initializer_list<std::string_view> words) const {
        size_t n = 0;
        for (const std::string& line : lines) {
            bool all = true;
            for (std::string_view w : words) all = all && line.find(w) != std::string::npos;
            n += all;
        }
        return n;
    }
    std::vector<std::string> lines;
};

}  // namespace test
