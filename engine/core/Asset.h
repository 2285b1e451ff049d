#pragma once
#include <memory>
#include <string>

namespace engine {

class AssetReader;

// A data asset: shared by every user while it is loaded. OnEnable runs when it is loaded, OnDisable
// when it is unloaded (after a scene switch, once nothing references it).
class Asset {
public:
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    virtual void Read(AssetReader& /*reader*/) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class Resources;
    std::string name_;
    std::string path_;
};

template <class T>
using AssetRef = std::shared_ptr<T>;

}  // namespace engine
