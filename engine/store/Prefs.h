#pragma once
// The game's preferences: typed key/value pairs that outlive the run, behind static calls the game
// makes anywhere (Prefs::GetInt("Coin"), Prefs::SetInt("Coin", 30)). A key holds one value of one
// type; writing it with another type replaces both.
//
// Reads come from the backend's view and never fail: a missing key returns the caller's default,
// and a key that holds another type returns the default too, logged once per key and types.
// Writes go to the backend at once. When a write cannot be stored (disk full, file gone) the setter
// returns false, the error is logged with the key, and the key keeps the value it had before: a
// read never shows a value that is not in the file, so what the game sees after a restart is what
// it saw before it.
//
// Select the backend before the first call: Open(path) for the file (the program passes its
// --prefs option, empty for the platform's preference folder), UseMemory() in tests. All calls are
// made from the main thread.

#include <memory>
#include <string>
#include <string_view>

#include "engine/store/IPrefsBackend.h"

namespace eng {

class Prefs {
public:
    /// Opens the file store at path; an empty path means DefaultPath(). When the file cannot be
    /// used the run falls back to a memory store (logged) and this returns false. A path the user
    /// named that holds something other than a store is left untouched: false, with the reason in
    /// *refusal when given (the game's own default file is set aside instead, like a damaged one).
    static bool Open(const std::string& path, std::string* refusal = nullptr);
    /// Replaces the backend with a fresh, empty memory store.
    static void UseMemory();
    /// Replaces the backend with the given one (tests that bring their own).
    static void Use(std::unique_ptr<IPrefsBackend> backend);
    /// Closes the backend; a file store is flushed and released. Calls after it assert until a
    /// backend is selected again.
    static void Close();
    /// True while a backend is selected.
    static bool IsOpen();
    /// "prefs.db" in the platform's preference folder, or empty when there is none.
    static std::string DefaultPath();

    /// The key's int, or def when it is missing or holds another type.
    static int GetInt(std::string_view key, int def = 0);
    /// The key's float, or def when it is missing or holds another type.
    static float GetFloat(std::string_view key, float def = 0);
    /// The key's text, or def when it is missing or holds another type.
    static std::string GetString(std::string_view key, std::string_view def = "");
    /// Stores an int; false when it could not be stored (the key keeps its previous value).
    static bool SetInt(std::string_view key, int value);
    /// Stores a float; NaN is refused. False when it could not be stored.
    static bool SetFloat(std::string_view key, float value);
    /// Stores a text (any bytes, including none); false when it could not be stored.
    static bool SetString(std::string_view key, std::string_view value);
    /// True when the key holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes the key (a missing key is fine); false when the removal could not be stored.
    static bool DeleteKey(std::string_view key);
    /// Removes every key; false when that could not be stored.
    static bool DeleteAll();

    /// While a Batch lives, the setters hold their values (reads see them) and the outermost
    /// batch stores them together when it ends: all of them in one write, or, when the store
    /// refuses, none (logged). What belongs together (a win, its unlock and its coins) can then
    /// never be half stored, whatever happens to the process.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace eng
