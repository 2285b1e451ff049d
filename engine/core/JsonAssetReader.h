#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/AssetReader.h"

namespace engine {

// AssetReader over a JSON value. Internal to the engine: the JSON library stays behind this folder.
class JsonAssetReader final : public AssetReader {
public:
    // `value` is an object of fields, or for list elements any value read as the field "".
    JsonAssetReader(const nlohmann::json& value, std::string path, std::string prefix = {})
        : value_(value), path_(std::move(path)), prefix_(std::move(prefix)) {}

    bool Has(std::string_view field) const override;
    const std::string& path() const override { return path_; }
    void Each(std::string_view field, const std::function<void(AssetReader&)>& element) override;
    void Nested(std::string_view field, const std::function<void(AssetReader&)>& read) override;
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const override;

protected:
    bool ReadBool(std::string_view field) override;
    std::int64_t ReadInt(std::string_view field) override;
    double ReadDouble(std::string_view field) override;
    std::string ReadString(std::string_view field) override;
    std::optional<std::string> ReadOptionalString(std::string_view field) override;
    std::vector<float> ReadFloats(std::string_view field, std::size_t count) override;
    Color ReadColor(std::string_view field) override;

private:
    const nlohmann::json& At(std::string_view field) const;

    const nlohmann::json& value_;
    std::string path_;
    std::string prefix_;
};

}  // namespace engine
