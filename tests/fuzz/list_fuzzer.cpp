// Feeds arbitrary text to the reader of the packaged JSON lists, as each game
// that reads one reads it, with the game's own record and its own checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "games/pictures/image_word.hpp"
#include "games/pictures/words_set.hpp"
#include "games/wordgames/makeword/image_word.hpp"
#include "shell/json_helper.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace chitayka;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t letters = 0;
    for (const ImageWord& record : JsonHelper::readList<ImageWord>("FindImage.json", text, misfitOfPair).records)
        letters += record.imageName.size() + record.imageWord.size();
    for (const makeword::ImageWord& record :
         JsonHelper::readList<makeword::ImageWord>("makeWord.json", text, makeword::misfitOf).records)
        letters += record.imageWord.size();
    // The screen's four word buttons.
    auto fitsFourButtons = [](const WordsSet& set) { return misfitOfSet(set, 4); };
    ListReading<WordsSet> sets = JsonHelper::readList<WordsSet>("ExcessWord.json", text, fitsFourButtons);
    for (const WordsSet& record : sets.records)
        letters += record.word1.size() + record.word2.size() + record.word3.size() + record.word4.size();
    letters += sets.problems.size();
    for (const WordsSet& record : JsonHelper::getJsonArray<WordsSet>(text)) letters += record.word1.size();
    (void)letters;
    return 0;
}
