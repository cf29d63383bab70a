/*
 * Keeps the query in a function-local static, which is built on first use whatever the
 * initialization order.
 */
#include "engine/physics/PointerOverUI.h"

namespace eng::ui {

namespace {
std::function<bool()>& Query() {
    static std::function<bool()> query;
    return query;
}
}  // namespace

bool PointerOverUI() {
    return Query() && Query()();
}

void SetPointerOverUIQuery(std::function<bool()> query) {
    Query() = std::move(query);
}

}  // namespace eng::ui
