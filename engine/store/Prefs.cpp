/*
 * Routes the static preference calls to one selected backend, with a layer of held values in front
 * of it while a batch is open. Reads look in the held values first, then in the backend, and the
 * typed getters turn a missing or mismatched value into the default. Setters pass through Store,
 * which writes at once or holds the value until the outermost batch ends. The backend and the held
 * values are statics shared without a lock, and a backend must be selected before keys are used.
 */
#include "engine/store/Prefs.h"

#include <SDL.h>

#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryPrefs.h"
#include "engine/store/SqlitePrefs.h"

namespace eng {
namespace {
// Returns a reference to the owning pointer, so assigning through it destroys the previous
// backend.
std::unique_ptr<IPrefsBackend>& Current() {
    static std::unique_ptr<IPrefsBackend> backend;
    return backend;
}

IPrefsBackend& Backend() {
    ENG_ASSERT(Current(), "Prefs used before Open or UseMemory");
    return *Current();
}

// The values a batch holds until its end, in the order they were last written.
struct Held {
    int depth = 0;
    std::vector<std::pair<std::string, PrefValue>> values;
    const PrefValue* Find(std::string_view key) const {
        for (const auto& [k, v] : values)
            if (k == key) return &v;
        return nullptr;
    }
};
Held& held() {
    static Held h;
    return h;
}

// Inside a batch, true means only that the value is held; the backend has not seen it yet.
bool Store(std::string_view key, PrefValue value) {
    Held& h = held();
    if (h.depth == 0) return Backend().Set(key, value);
    // Erasing before appending keeps one entry per key, placed by its last write: A=1, B=2, A=3 is
    // held as B=2, A=3.
    std::erase_if(h.values, [&](const auto& kv) { return kv.first == key; });
    h.values.emplace_back(std::string(key), std::move(value));
    return true;
}

// The pointer leads into the held values or the backend's view, so use it before the next write.
const PrefValue* Find(std::string_view key) {
    if (const PrefValue* v = held().Find(key)) return v;
    return Backend().Find(key);
}

template <class T>
constexpr PrefType TYPE_OF = std::is_same_v<T, int>     ? PrefType::Int
                             : std::is_same_v<T, float> ? PrefType::Float
                                                        : PrefType::String;

// The key's value when it has type T; a value of another type is a caller's mistake worth one line.
template <class T>
const T* Typed(std::string_view key) {
    const PrefValue* value = Find(key);
    if (!value) return nullptr;
    // The match is exact, with no conversion: a key stored as int 3 and read as a float yields the
    // default.
    if (const T* typed = std::get_if<T>(value)) return typed;
    LogErrorOnce("preferences: key " + QuoteKey(key) + " holds a value of type " +
                 std::string(TypeName(TypeOf(*value))) + ", read as " + std::string(TypeName(TYPE_OF<T>)) +
                 "; returning the default");
    return nullptr;
}
}  // namespace

bool Prefs::Open(const std::string& path, std::string* refusal) {
    std::string file = path.empty() ? DefaultPath() : path;
    SqlitePrefs::Options options;
    options.setAsideForeignFiles = path.empty();
    options.refusal = refusal;
    std::unique_ptr<SqlitePrefs> store = file.empty() ? nullptr : SqlitePrefs::Open(file, options);
    if (!store) {
        LogError("preferences: no usable file" + (file.empty() ? std::string() : " at " + file) +
                 "; this run keeps its preferences in memory only");
        Current() = std::make_unique<MemoryPrefs>();
        return false;
    }
    Log("preferences: " + file);
    Current() = std::move(store);
    return true;
}

void Prefs::UseMemory() {
    Current() = std::make_unique<MemoryPrefs>();
}

void Prefs::Use(std::unique_ptr<IPrefsBackend> backend) {
    Current() = std::move(backend);
}

void Prefs::Close() {
    Current().reset();
}

bool Prefs::IsOpen() {
    return Current() != nullptr;
}

std::string Prefs::DefaultPath() {
    char* folder = SDL_GetPrefPath("Eureka", "Eureka");
    // SDL returns null when it has no folder to offer; otherwise the path ends in a separator and
    // must be freed with SDL_free.
    if (!folder) return {};
    std::string path = std::string(folder) + "prefs.db";
    SDL_free(folder);
    return path;
}

int Prefs::GetInt(std::string_view key, int def) {
    const int* v = Typed<int>(key);
    return v ? *v : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
    const float* v = Typed<float>(key);
    return v ? *v : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    const std::string* v = Typed<std::string>(key);
    return v ? *v : std::string(def);
}

bool Prefs::SetInt(std::string_view key, int value) {
    return Store(key, value);
}

bool Prefs::SetFloat(std::string_view key, float value) {
    // Refused here as well as in the file store, so a memory store in tests behaves like the file.
    if (std::isnan(value)) {
        LogErrorOnce("preferences: key " + QuoteKey(key) + ": NaN cannot be stored; the key keeps its value");
        return false;
    }
    return Store(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Store(key, PrefValue(std::string(value)));
}

bool Prefs::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

bool Prefs::DeleteKey(std::string_view key) {
    // A held value has to go too, or the end of the batch would write the key back after its
    // removal.
    std::erase_if(held().values, [&](const auto& kv) { return kv.first == key; });
    return Backend().Delete(key);
}

bool Prefs::DeleteAll() {
    held().values.clear();
    return Backend().DeleteAll();
}

Prefs::Batch::Batch() {
    ++held().depth;
}

Prefs::Batch::~Batch() {
    Held& h = held();
    // With two nested batches the inner end takes depth from 2 to 1 and returns; the outer end
    // reaches 0 and stores.
    if (--h.depth > 0) return;
    std::vector<std::pair<std::string, PrefValue>> values = std::move(h.values);
    h.values.clear();
    // If the backend was closed while the batch was open, the held values are dropped here without
    // reaching the assert in Backend().
    if (!values.empty() && Current()) Backend().SetAll(values);
}

}  // namespace eng
