#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/kit/item_geometry.hpp"

namespace chitayka {

namespace {

// Panels, pictures and labels that no frame has drawn for this long let go of the
// textures the painter made for them.
constexpr double kKeepSeconds = 3;

Uint8 toByte(float channel)
{
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color color)
{
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

// A turn by `degrees` clockwise on screen (y points down).
Vec2 turned(Vec2 point, float degrees)
{
    float angle = radians(degrees);
    float cs = std::cos(angle), sn = std::sin(angle);
    return {point.x * cs - point.y * sn, point.x * sn + point.y * cs};
}

SDL_FRect rectAround(Vec2 center, Vec2 size)
{
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

SDL_RendererFlip flipOf(Vec2 size)
{
    int flip = SDL_FLIP_NONE;
    if (size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (size.y < 0) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

Vec2 fittedInside(Vec2 box, float aspect)
{
    if (aspect <= 0 || box.y <= 0) return box;
    if (box.x / box.y > aspect) return {box.y * aspect, box.y};
    return {box.x, box.x / aspect};
}

void tint(SDL_Texture* texture, SDL_Color color)
{
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// Where a rendered label sits in its box, as the offset of its centre from the box's centre.
Vec2 alignedOffset(Vec2 box, Vec2 content, HAlign hAlign, VAlign vAlign)
{
    Vec2 slack = (box - content) * 0.5f;
    float x = hAlign == HAlign::Left ? -slack.x : hAlign == HAlign::Right ? slack.x : 0;
    float y = vAlign == VAlign::Top ? -slack.y : vAlign == VAlign::Bottom ? slack.y : 0;
    return {x, y};
}

SDL_Rect canvasArea(const Viewport& viewport, Vec2 canvasSize)
{
    Vec2 size = canvasSize * viewport.scale;
    return {static_cast<int>(std::lround(viewport.offset.x)), static_cast<int>(std::lround(viewport.offset.y)),
            static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

SDL_Rect toSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

PixelRect fromSdl(const SDL_Rect& rect) { return {rect.x, rect.y, rect.w, rect.h}; }

}  // namespace

Painter::Painter(SDL_Renderer& renderer, PictureCache& pictures, TextRenderer& texts)
    : renderer_(renderer), pictures_(pictures), texts_(texts), panels_(renderer), copies_(renderer)
{
}

void Painter::paint(const DisplayList& list, const std::vector<PixelRect>& bounds, const Viewport& viewport,
                    const DirtyRegion& region, Vec2 outputSize, double now)
{
    SDL_Rect canvas = canvasArea(viewport, list.canvasSize);
    reaching_.clear();
    if (region.whole) {
        PixelRect window{0, 0, static_cast<int>(std::lround(outputSize.x)), static_cast<int>(std::lround(outputSize.y))};
        // What lies wholly beyond the window is passed over: a picture not shown is not even loaded.
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (i >= bounds.size() || overlaps(bounds[i], window)) reaching_.push_back(i);
        preloadPictures(list, now);
        paintArea(list, nullptr, viewport, window, canvas, now);
    } else {
        // Each area is drawn with only the items that reach into it: those are looked for among
        // the few that reach into the region at all, not among all of the screen's.
        PixelRect around;
        for (const PixelRect& area : region.rects) around = unionOf(around, area);
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (overlaps(bounds[i], around)) reaching_.push_back(i);
        preloadPictures(list, now);
        for (const PixelRect& area : region.rects) {
            // Asked for as each area begins: all of them at once would have to wait for the memory sooner.
            panels_.prepareToWrite(toSdl(area));
            paintArea(list, &bounds, viewport, area, canvas, now);
        }
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
    dropStaleTextures(now);
}

PixelRect Painter::boundsOf(const DrawItem& item, const Viewport& viewport, double now)
{
    // A turning panel's bounds are drawn again whenever it moves: the sun's rays are most of a
    // resting menu's pixels, and their boxes with a margin hold a quarter more than their drawing touches.
    if (std::optional<SDL_Rect> turned = panels_.turnedBoxOf(item, viewport, now)) return fromSdl(*turned);
    if (item.kind != DrawItem::Kind::Text) return boxBoundsOf(item, viewport);
    Vec2 center;
    const RenderedText* rendered = setLabel(item, viewport, now, center);
    if (!rendered) return {};
    // An outline reaches past the letters it rims.
    Vec2 drawn{static_cast<float>(std::max(rendered->width, rendered->outline ? rendered->outlineWidth : 0)),
               static_cast<float>(std::max(rendered->height, rendered->outline ? rendered->outlineHeight : 0))};
    return unionOf(boxBoundsOf(item, viewport), boundsOfTurnedBox(center, drawn, item.angle, 2));
}

// The pictures about to be drawn, those not loaded yet decoded side by side.
void Painter::preloadPictures(const DisplayList& list, double now)
{
    picturePaths_.clear();
    for (std::size_t i : reaching_)
        if (list.items[i].kind == DrawItem::Kind::Picture) picturePaths_.push_back(&list.items[i].picture);
    pictures_.preload(picturePaths_, now);
}

// One area of the window drawn afresh: its background, then every item of those reaching the
// region that reaches into it (all of them when `bounds` is null), clipped to the area and to
// the canvas (which has the window's shape: that clips only what lies beyond the window).
void Painter::paintArea(const DisplayList& list, const std::vector<PixelRect>* bounds, const Viewport& viewport,
                        const PixelRect& area, const SDL_Rect& canvas, double now)
{
    clearUnlessHidden(list, viewport, area, canvas);
    PixelRect clip = intersectionOf(area, fromSdl(canvas));
    if (clip.isEmpty()) return;
    clipTo(toSdl(clip));
    for (std::size_t i : reaching_) {
        if (bounds && !overlaps((*bounds)[i], clip)) continue;
        drawItem(list.items[i], viewport, now);
    }
}

// What SDL draws and what the panel painter writes straight into the window are held to one clip.
void Painter::clipTo(const SDL_Rect& clip)
{
    SDL_RenderSetClipRect(&renderer_, &clip);
    panels_.setClip(clip);
}

void Painter::drawItem(const DrawItem& item, const Viewport& viewport, double now)
{
    if (toByte(item.color.a) == 0) return;
    switch (item.kind) {
        case DrawItem::Kind::Picture: drawPicture(item, viewport, now); break;
        case DrawItem::Kind::Panel: panels_.draw(item, viewport, toSdl(item.color), now); break;
        case DrawItem::Kind::Text: drawText(item, viewport, now); break;
    }
}

// A screen whose backdrop covers the area (the menu's sky does) hides the clear: clearing
// would only write every pixel twice, which costs a tenth of a frame in software.
void Painter::clearUnlessHidden(const DisplayList& list, const Viewport& viewport, const PixelRect& area,
                                const SDL_Rect& canvas)
{
    PixelRect inCanvas = intersectionOf(area, fromSdl(canvas));
    if (inCanvas == area && !list.items.empty() &&
        PanelPainter::hidesAll(list.items.front(), viewport, toSdl(list.items.front().color), toSdl(area)))
        return;
    SDL_Color background = toSdl(list.background);
    background.a = 255;
    SDL_Rect target = toSdl(area);
    clipTo(target);
    panels_.fill(target, background);
}

void Painter::drawPicture(const DrawItem& item, const Viewport& viewport, double now)
{
    SDL_Texture* texture = pictures_.get(item.picture, now);
    if (!texture) return;
    Vec2 box{std::fabs(item.size.x), std::fabs(item.size.y)};
    if (item.preserveAspect) {
        int width = 0, height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        if (height > 0) box = fittedInside(box, static_cast<float>(width) / static_cast<float>(height));
    }
    drawTexture(*texture, viewport.toScreen(item.center), box * viewport.scale, item, now);
}

const RenderedText* Painter::setLabel(const DrawItem& item, const Viewport& viewport, double now, Vec2& center)
{
    Vec2 box = Vec2{std::fabs(item.size.x), std::fabs(item.size.y)} * viewport.scale;
    // The lines as the engine set them, joined into room the request already has.
    request_.laidOut.clear();
    for (std::size_t i = 0; i < item.lines.size(); ++i) {
        if (i > 0) request_.laidOut += '\n';
        request_.laidOut += item.lines[i];
    }
    request_.pixelSize = item.pixelSize;
    request_.hAlign = item.hAlign;
    request_.outlinePixels = item.outlinePixels;
    const RenderedText* rendered = texts_.render(request_, now);
    if (!rendered) return nullptr;

    Vec2 content{static_cast<float>(rendered->width), static_cast<float>(rendered->height)};
    Vec2 offset = alignedOffset(box, content, item.hAlign, item.vAlign);
    if (item.size.x < 0) offset.x = -offset.x;  // a mirrored label mirrors its alignment too
    if (item.size.y < 0) offset.y = -offset.y;
    // The label turns about its box's centre, so its offset within the box turns with it.
    center = viewport.toScreen(item.center) + turned(offset, item.angle);
    return rendered;
}

void Painter::drawText(const DrawItem& item, const Viewport& viewport, double now)
{
    Vec2 center;
    const RenderedText* rendered = setLabel(item, viewport, now, center);
    if (!rendered) return;
    if (rendered->outline && toByte(item.outlineColor.a) > 0) {
        Vec2 rim{static_cast<float>(rendered->outlineWidth), static_cast<float>(rendered->outlineHeight)};
        drawTexture(*rendered->outline, center, rim, toSdl(item.outlineColor), item, now);
    }
    Vec2 content{static_cast<float>(rendered->width), static_cast<float>(rendered->height)};
    drawTexture(*rendered->texture, center, content, item, now);
}

// A picture or a label, turned and mirrored as its item is, from a copy at its size and in
// its colour where there is one.
void Painter::drawTexture(SDL_Texture& texture, Vec2 center, Vec2 size, const DrawItem& item, double now)
{
    drawTexture(texture, center, size, toSdl(item.color), item, now);
}

void Painter::drawTexture(SDL_Texture& texture, Vec2 center, Vec2 size, SDL_Color color, const DrawItem& item,
                          double now)
{
    SDL_RendererFlip flip = flipOf(item.size);
    int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (SDL_Texture* copy = copies_.get(texture, width, height, color, now)) {
        SDL_SetTextureAlphaMod(copy, color.a);
        // On whole pixels: a copy drawn across them would be scaled again, which is what it saves.
        SDL_FRect target{std::round(center.x - static_cast<float>(width) / 2), std::round(center.y - static_cast<float>(height) / 2),
                         static_cast<float>(width), static_cast<float>(height)};
        SDL_RenderCopyExF(&renderer_, copy, nullptr, &target, item.angle, nullptr, flip);
        return;
    }
    tint(&texture, color);
    SDL_FRect target = rectAround(center, size);
    SDL_RenderCopyExF(&renderer_, &texture, nullptr, &target, item.angle, nullptr, flip);
}

void Painter::dropStaleTextures(double now)
{
    if (now - lastSweep_ < 1) return;
    lastSweep_ = now;
    panels_.dropUnusedSince(now - kKeepSeconds);
    copies_.dropUnusedSince(now - kKeepSeconds);
}

}  // namespace chitayka
