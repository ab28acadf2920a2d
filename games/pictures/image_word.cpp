/*
 * Runs the shared word check on a pair's word and turns a complaint into a Misfit naming
 * imageWord.
 */
#include "games/pictures/image_word.hpp"

#include "shell/word_fit.hpp"

namespace chitayka {

std::optional<Misfit> misfitOfPair(const ImageWord& pair)
{
    if (std::optional<std::string> problem = word_fit::problemOf(pair.imageWord, kMaxFindImageLetters))
        return Misfit{"imageWord", *problem};
    return std::nullopt;
}

}  // namespace chitayka
