/*
 * Passes on the word check's complaint under the record's field name; the picture's name is not
 * checked.
 */
#include "games/wordgames/makeword/image_word.hpp"

#include "shell/word_fit.hpp"

namespace chitayka::makeword {

std::optional<Misfit> misfitOf(const ImageWord& record)
{
    if (std::optional<std::string> problem = word_fit::problemOf(record.imageWord, kMaxLetters))
        return Misfit{"imageWord", *problem};
    return std::nullopt;
}

}  // namespace chitayka::makeword
