#pragma once
// A year of a child's play, made up but shaped like the real thing: most days some
// ten to forty minutes over a few screens, about 170 answers a day in the five games
// with a few items that stay hard, and the syllable player now and then. For the
// parents' screen's pictures, its render and its benchmark.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/services/play_record.hpp"

namespace chitayka::testing {

inline PlayRecords yearOfPlay(WallMillis now, std::uint64_t seed = 7)
{
    static const char* const kGames[] = {"FindImage", "ExcessWord", "MakeWord", "FindWord", "Taxi"};
    static const char* const kItems[] = {"кот", "дом", "шар", "жук", "щука", "цапля", "рыба", "лиса", "мяч",
                                         "чай", "ёж", "юла", "гусь", "банан", "вилка", "зебра", "нос", "пила",
                                         "сок", "торт", "хлеб", "флаг", "ключ", "мак", "лук", "ба", "ша", "щу"};
    static const char* const kConsonants[] = {"б", "в", "г", "д", "ж", "з", "й", "к", "л", "м", "н",
                                              "п", "р", "с", "т", "ф", "х", "ц", "ч", "ш", "щ"};
    constexpr WallMillis kDay = 86400000;
    std::mt19937_64 random(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    PlayRecords records;
    for (int daysAgo = 364; daysAgo >= 0; --daysAgo) {
        if (!chance(0.8)) continue;
        WallMillis evening = now - daysAgo * kDay - 2 * 3600000;
        WallMillis at = evening - 3600000;
        int visits = 2 + pick(3);
        for (int v = 0; v < visits; ++v) {
            const char* game = kGames[pick(5)];
            double seconds = 120 + pick(600);
            records.visits.push_back({game, at, seconds});
            for (int a = 0; a < 170 / visits; ++a) {
                int item = pick(static_cast<int>(std::size(kItems)));
                // The first four items stay hard all year; the rest get easier as the year goes on.
                double rightChance = item < 4 ? 0.45 : 0.6 + 0.35 * (364 - daysAgo) / 364.0;
                records.answers.push_back(
                    {game, pick(2), kItems[item], chance(rightChance), 2.0 + pick(8), at + a * 4000});
            }
            at += static_cast<WallMillis>(seconds * 1000) + 60000;
        }
        for (int r = pick(4); r > 0; --r)
            records.syllableRuns.push_back({kConsonants[pick(12)], "consonantVowel", 1 + pick(10), at + r * 1000});
    }
    return records;
}

// Puts the records into a store as the games would, one by one.
inline void addAll(PlayRecordStore& store, const PlayRecords& records)
{
    for (const ScreenVisitRecord& v : records.visits) store.addVisit(v);
    for (const AnswerRecord& a : records.answers) store.addAnswer(a);
    for (const SyllableRunRecord& r : records.syllableRuns) store.addSyllableRun(r);
}

}  // namespace chitayka::testing
