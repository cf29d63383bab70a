#pragma once
// A backend that keeps preferences in memory only: for tests, and the fallback of a run whose file
// cannot be opened. Every write succeeds and nothing outlives the object.

#include "engine/store/IPrefsBackend.h"

namespace eng {

class MemoryPrefs : public IPrefsBackend {
  public:
    const PrefValue* Find(std::string_view key) const override;
    bool Set(std::string_view key, const PrefValue& value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;

  private:
    PrefTable values_;
};

}  // namespace eng
