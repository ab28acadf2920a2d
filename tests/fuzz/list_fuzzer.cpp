// Feeds arbitrary text to the reader of the packaged JSON lists, with records of
// the two forms the lists hold: strings, and arrays of strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/json_helper.hpp"

// In a named namespace: the macro defines to_json too, which nothing here calls.
namespace list_records {

struct PictureRecord {
    std::string imageName;
    std::string imageWord;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PictureRecord, imageName, imageWord)

struct WordRows {
    std::vector<std::string> word1;
    std::vector<std::string> word2;
    std::vector<std::string> word3;
    std::vector<std::string> word4;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WordRows, word1, word2, word3, word4)

}  // namespace list_records

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    using chitayka::JsonHelper;
    for (const auto& record : JsonHelper::getJsonArray<list_records::PictureRecord>(text))
        (void)(record.imageName.size() + record.imageWord.size());
    for (const auto& record : JsonHelper::getJsonArray<list_records::WordRows>(text))
        (void)(record.word1.size() + record.word4.size());
    return 0;
}
