#pragma once
// A field that names an asset: the text written in the file ("emoji:🔑", "sound:drop",
// "prefabs/ball") and the asset it resolved to when loaded. Assets are shared and immutable, so
// a clone shares the same asset. An empty name is "no asset".

#include <memory>
#include <string>

namespace eng {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string name, std::shared_ptr<T> asset) : name_(std::move(name)), asset_(std::move(asset)) {}

    /// The name as written in the data ("" when unset).
    const std::string& name() const { return name_; }
    /// The loaded asset, or nullptr when unset.
    T* get() const { return asset_.get(); }
    const std::shared_ptr<T>& shared() const { return asset_; }
    T* operator->() const { return asset_.get(); }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    void Reset() {
        name_.clear();
        asset_.reset();
    }

private:
    std::string name_;
    std::shared_ptr<T> asset_;
};

}  // namespace eng
