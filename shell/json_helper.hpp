#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace chitayka {

// Why a game cannot use one record of its list: the field at fault and what is wrong with it.
struct Misfit {
    std::string field;
    std::string what;
};

// What reading one packaged list found.
template <class T>
struct ListReading {
    std::vector<T> records;             // those that fit, in the file's order
    std::vector<std::string> problems;  // log lines: one for each record left out, or one for a text that is no list

    // The file meant to hold records, but none can be played: it is no list, or every record was left out.
    // An empty list is none of these.
    bool nothingUsable() const { return records.empty() && !problems.empty(); }
};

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

    // After this many lines about one file, the rest of its faults are only counted.
    static constexpr size_t kMaxProblemLines = 20;

    // The records of the member "array" that a T can hold, in the file's order. A text
    // that is no such list (which the packaged data never is) gives no records.
    template <class T>
    static std::vector<T> getJsonArray(const std::string& json)
    {
        return readList<T>("", json, [](const T&) { return std::optional<Misfit>(); }).records;
    }

    // Reads `json` record by record, as a game reads its list from `file`: a record
    // that is no object, has a member of the wrong type, or that `misfitOf` turns
    // down (it returns what does not fit the game's screen) is left out, with a line
    // naming the file, the record (from 1) and the field:
    //   Data/makeWord.json: record 3, "imageWord": empty; left out
    template <class T, class MisfitOf>
    static ListReading<T> readList(const std::string& file, const std::string& json, MisfitOf misfitOf)
    {
        ListReading<T> reading;
        nlohmann::json parsed;
        try {
            parsed = nlohmann::json::parse(json);
        } catch (const nlohmann::json::parse_error& e) {
            reading.problems.push_back(file + ": no list: the text is no JSON (byte " + std::to_string(e.byte) + ")");
            return reading;
        }
        auto array = parsed.find("array");  // none in anything but an object
        if (array == parsed.end() || !array->is_array()) {
            reading.problems.push_back(file + ": no list: no member \"array\" holding the records");
            return reading;
        }
        size_t leftOut = 0;
        for (size_t i = 0; i < array->size(); ++i) {
            std::optional<Misfit> misfit;
            T record = recordAt<T>((*array)[i], misfit);
            if (!misfit) misfit = misfitOf(record);
            if (!misfit) {
                reading.records.push_back(std::move(record));
                continue;
            }
            if (++leftOut <= kMaxProblemLines)
                reading.problems.push_back(file + ": record " + std::to_string(i + 1) +
                                           (misfit->field.empty() ? "" : ", \"" + misfit->field + "\"") + ": " +
                                           misfit->what + "; left out");
        }
        if (leftOut > kMaxProblemLines)
            reading.problems.push_back(file + ": " + std::to_string(leftOut - kMaxProblemLines) + " more records left out");
        return reading;
    }

private:
    // The record that `element` holds; `misfit` says why when it holds none.
    template <class T>
    static T recordAt(const nlohmann::json& element, std::optional<Misfit>& misfit)
    {
        if (!element.is_object()) {
            misfit = Misfit{"", std::string("not an object but ") + element.type_name()};
            return T{};
        }
        try {
            return element.get<T>();
        } catch (const nlohmann::json::exception&) {
            misfit = wrongMember<T>(element);
            return T{};
        }
    }

    // The member of `element` that a T cannot take. The reader's complaint does not
    // name the member, so each member is tried alone in a record that is otherwise
    // the default: the one that fails is the one at fault.
    template <class T>
    static Misfit wrongMember(const nlohmann::json& element)
    {
        const nlohmann::json defaults = T{};
        for (const auto& field : defaults.items()) {
            auto member = element.find(field.key());
            if (member == element.end()) continue;
            nlohmann::json alone = defaults;
            alone[field.key()] = *member;
            try {
                (void)alone.get<T>();
            } catch (const nlohmann::json::exception& e) {
                return {field.key(), withoutTag(e.what())};
            }
        }
        return {"", "cannot be read"};
    }

    // "[json.exception.type_error.302] type must be string, but is number" without its tag.
    static std::string withoutTag(const std::string& message)
    {
        size_t end = message.starts_with('[') ? message.find("] ") : std::string::npos;
        return end == std::string::npos ? message : message.substr(end + 2);
    }
};

}  // namespace chitayka
