/*
 * Formats, logs and counts load errors, and fills in their places in the text. Locate must run
 * while the parsed document exists; Text then prints whatever place is known.
 */
#include "engine/data/LoadError.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/data/JsonDocument.h"

namespace eng {
namespace {
std::atomic<size_t> reported{0};
}  // namespace

void ReportLoadErrors(const std::vector<LoadError>& errors, bool once) {
    for (const LoadError& e : errors) {
        if (once)
            LogErrorOnce(e.Text());
        else
            LogError(e.Text());
    }
    // Adds the whole list even when once is set, so a repeated text still counts.
    reported += errors.size();
}

size_t ReportedLoadErrors() {
    return reported;
}

std::string LoadError::Text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!pointer.empty()) out += ": " + pointer;
    return out + ": " + reason;
}

std::string JoinErrors(const std::vector<LoadError>& errors) {
    std::string out;
    for (const LoadError& e : errors) out += e.Text() + "\n";
    return out;
}

void Locate(std::vector<LoadError>& errors, size_t from, const std::string& file, const JsonDocument& doc) {
    for (size_t i = from; i < errors.size(); ++i) {
        LoadError& e = errors[i];
        // Errors that already have a line, such as parse errors, keep it, so calling this again
        // for the same file is harmless.
        if (e.line > 0 || e.file != file) continue;
        JsonDocument::Position p = doc.PositionOf(e.pointer);
        e.line = p.line;
        e.column = p.column;
    }
}

}  // namespace eng
