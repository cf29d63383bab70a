#pragma once
// The engine log: plain lines with no levels. Every line goes to standard output and to the
// "engine log" file in the preference folder; errors also go to the error log and standard error.
// Tests can capture lines to check what was said.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Writes one diagnostic line.
void Log(std::string_view line);
/// Writes one error line (engine log, error log and standard error).
void LogError(std::string_view line);
/// Writes an error line only the first time this exact text is seen.
void LogErrorOnce(std::string_view line);

namespace log {
/// Opens "engine.log" and "error.log" in the given folder (appending), with the lines written
/// before. Only plain files of the game's own in a folder of the user's own are written: a link, a
/// device or a folder others may write to is refused with an error line (false), and the run logs
/// to standard output and error only. Call once at start-up, once the store has taken its folder.
bool OpenFiles(const std::string& folder);
/// Closes the log files (safe to call when none are open).
void CloseFiles();
/// Turns printing to standard output on or off (the files still get every line).
void SetEcho(bool echo);
/// Installs a hook that sees every line (with isError); pass nullptr to remove. For tests.
void SetCapture(std::function<void(std::string_view, bool isError)> capture);
}  // namespace log

}  // namespace eng
