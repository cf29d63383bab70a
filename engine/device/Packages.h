#pragma once
// Whether another app is installed. A phone asks its package manager; the desktop answers from a
// list in the device settings, empty unless configured.

#include <algorithm>
#include <string>
#include <vector>

namespace eng {

class Packages {
public:
    virtual ~Packages() = default;
    virtual bool IsInstalled(const std::string& packageId) const = 0;
};

class ListedPackages : public Packages {
public:
    explicit ListedPackages(std::vector<std::string> installed) : installed_(std::move(installed)) {}
    bool IsInstalled(const std::string& packageId) const override {
        return !packageId.empty() && std::find(installed_.begin(), installed_.end(), packageId) != installed_.end();
    }

private:
    std::vector<std::string> installed_;
};

}  // namespace eng
