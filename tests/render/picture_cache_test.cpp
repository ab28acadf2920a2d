// The picture cache given pictures decoded before it was made (the first screen's, while
// the window opened): it draws them as it draws those it decodes itself, without reading
// their files again, and lets go of those no frame drew. On a software renderer that
// draws into memory: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/data_folder.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/picture_decoding.hpp"

namespace chitayka {
namespace {

constexpr const char* kCat = "ImagesLetter/кот";
constexpr const char* kStar = "UI/star";
constexpr const char* kMushroom = "ImagesLetter/гриб";
constexpr const char* kOwl = "ImagesLetter/сова";

class AdoptedPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888));
        ASSERT_TRUE(target_) << SDL_GetError();
        renderer_.reset(SDL_CreateSoftwareRenderer(target_.get()));
        ASSERT_TRUE(renderer_) << SDL_GetError();
    }

    // A cache on the packaged data that counts the files it reads.
    PictureCache countingCache()
    {
        return PictureCache(*renderer_, [this](const std::string& file) {
            ++reads[file];
            return data_.read(file);
        });
    }
    DecodedPictures decodedAhead(const std::vector<std::string>& paths) const
    {
        return decodePictures(paths, [this](const std::string& file) { return data_.read(file); });
    }
    // The texture drawn over the whole target: its pixels.
    std::vector<std::uint32_t> drawn(SDL_Texture* texture)
    {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture, nullptr, nullptr);
        SDL_RenderFlush(renderer_.get());
        const auto* pixels = static_cast<const std::uint32_t*>(target_->pixels);
        return {pixels, pixels + target_->pitch / 4 * target_->h};
    }
    int readsOf(const std::string& path) { return reads[pictureFile(path)]; }

    std::map<std::string, int> reads;
    DataFolder data_{CHITAYKA_DATA_DIR};
    SurfaceHandle target_;
    RendererHandle renderer_;
};

TEST_F(AdoptedPictures, AreDrawnAsDecodedAsTheyAreDrawnWithoutReadingTheirFilesAgain)
{
    PictureCache plain = countingCache();
    std::vector<std::uint32_t> catDecodedAsDrawn = drawn(plain.get(kCat, 0));
    reads.clear();

    PictureCache cache = countingCache();
    cache.adoptDecoded(decodedAhead({kCat, kStar}), 0);
    SDL_Texture* cat = cache.get(kCat, 0);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(drawn(cat), catDecodedAsDrawn);
    // A frame's pictures at once: only those not decoded ahead are read.
    std::vector<std::string> frame{kCat, kStar, kMushroom, kOwl};
    std::vector<const std::string*> paths;
    for (const std::string& path : frame) paths.push_back(&path);
    cache.preload(paths, 0);
    for (const std::string& path : frame) EXPECT_NE(cache.get(path, 0), nullptr) << path;
    EXPECT_EQ(readsOf(kCat), 0);
    EXPECT_EQ(readsOf(kStar), 0);
    EXPECT_EQ(readsOf(kMushroom), 1);
    EXPECT_EQ(readsOf(kOwl), 1);
}

TEST_F(AdoptedPictures, ThoseNoFrameDrewGoAtTheSweepAfterTheirKeeping)
{
    PictureCache cache = countingCache();
    cache.adoptDecoded(decodedAhead({kCat, kStar}), 5);
    cache.dropUnusedSince(4);  // a sweep that counts from before they came: they stay
    EXPECT_NE(cache.get(kCat, 6), nullptr);
    EXPECT_EQ(readsOf(kCat), 0);
    cache.dropUnusedSince(6);
    EXPECT_NE(cache.get(kStar, 40), nullptr);
    EXPECT_EQ(readsOf(kStar), 1) << "let go undrawn, it is read again when it is drawn at last";
}

TEST_F(AdoptedPictures, DecodingAheadLeavesOutWhatIsMissingOrNoPicture)
{
    DecodedPictures decoded = decodePictures({kCat, "ImagesLetter/nowhere", "UI/garbled"}, [this](const std::string& file) {
        return file == "UI/garbled.png" ? std::optional<std::string>("no picture at all") : data_.read(file);
    });
    ASSERT_EQ(decoded.size(), 1u);
    ASSERT_TRUE(decoded.begin()->second);
    EXPECT_EQ(decoded.begin()->first, kCat);
    EXPECT_EQ(decoded.begin()->second->w, 256);
}

}  // namespace
}  // namespace chitayka
