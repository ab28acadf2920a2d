#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace chitayka {

// Reads the packaged JSON lists, each stored as {"array": [record, ...]}.
//
// A record fills its fields from the members of the same names; a missing member
// leaves its field as the record's default, and members that no field names are
// ignored. Declare a record's fields once beside the record:
//
//   struct ImageWord { std::string imageName; std::string imageWord; };
//   NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ImageWord, imageName, imageWord)
class JsonHelper {
public:
    JsonHelper() = delete;

    template <class T>
    struct Wrapper {
        std::vector<T> array;
    };

    // The records of the member "array", in the file's order. A text that is no
    // such list (which the packaged data never is) gives no records.
    template <class T>
    static std::vector<T> getJsonArray(const std::string& json)
    {
        Wrapper<T> wrapper;
        try {
            nlohmann::json parsed = nlohmann::json::parse(json);
            for (const nlohmann::json& element : parsed.at("array")) wrapper.array.push_back(element.get<T>());
        } catch (const nlohmann::json::exception&) {
            return {};
        }
        return std::move(wrapper.array);
    }
};

}  // namespace chitayka
