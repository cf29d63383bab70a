#pragma once
// A backend that keeps preferences in memory only: for tests, and the fallback of a run whose file
// cannot be opened; also the in-memory view a file store keeps of what it committed. Every write
// succeeds and nothing outlives the object.

#include "engine/store/IPrefsBackend.h"

namespace eng {

class MemoryPrefs : public IPrefsBackend {
public:
    MemoryPrefs() = default;
    /// Starts with the given values (a file store's committed view).
    explicit MemoryPrefs(PrefTable values) : values_(std::move(values)) {}

    const PrefValue* Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefValue& value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;

private:
    PrefTable values_;
};

}  // namespace eng
