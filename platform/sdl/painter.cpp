#include "platform/sdl/painter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/rounded_rect.hpp"

namespace chitayka {

namespace {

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

}  // namespace

Painter::Painter(SDL_Renderer& renderer, PictureCache& pictures, TextRenderer& texts)
    : renderer_(renderer), pictures_(pictures), texts_(texts)
{
}

void Painter::paint(const DisplayList& list, Vec2 outputSize, double now)
{
    SDL_Color background = toSdl(list.background);
    SDL_SetRenderDrawColor(&renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(&renderer_);

    Viewport viewport = Viewport::fit(outputSize, list.canvasSize);
    // Whatever slides in from beyond the canvas appears at its edge, not in the margins.
    SDL_Rect area = canvasArea(viewport, list.canvasSize);
    SDL_RenderSetClipRect(&renderer_, &area);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.items) {
        if (toByte(item.color.a) == 0) continue;
        switch (item.kind) {
            case DrawItem::Kind::Picture: drawPicture(item, viewport, now); break;
            case DrawItem::Kind::Panel: drawPanel(item, viewport); break;
            case DrawItem::Kind::Text: drawText(item, viewport, now); break;
        }
    }
    SDL_RenderSetClipRect(&renderer_, nullptr);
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
    tint(texture, toSdl(item.color));
    SDL_FRect target = rectAround(viewport.toScreen(item.center), box * viewport.scale);
    SDL_RenderCopyExF(&renderer_, texture, nullptr, &target, item.angle, nullptr, flipOf(item.size));
}

void Painter::drawPanel(const DrawItem& item, const Viewport& viewport)
{
    float radiusPixels = item.cornerRadius * viewport.scale;
    std::vector<Vec2> outline = roundedRectOutline(item.size, item.cornerRadius, cornerSegmentsFor(radiusPixels));

    // A fan around the centre: the panel is convex, so every triangle lies inside it.
    SDL_Color color = toSdl(item.color);
    Vec2 center = viewport.toScreen(item.center);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(outline.size() + 1);
    vertices.push_back({{center.x, center.y}, color, {0, 0}});
    for (Vec2 point : outline) {
        Vec2 screen = viewport.toScreen(item.center + turned(point, item.angle));
        vertices.push_back({{screen.x, screen.y}, color, {0, 0}});
    }
    std::vector<int> indices;
    indices.reserve(outline.size() * 3);
    int rim = static_cast<int>(outline.size());
    for (int i = 0; i < rim; ++i) {
        indices.push_back(0);
        indices.push_back(1 + i);
        indices.push_back(1 + (i + 1) % rim);
    }
    SDL_RenderGeometry(&renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::drawText(const DrawItem& item, const Viewport& viewport, double now)
{
    Vec2 box = Vec2{std::fabs(item.size.x), std::fabs(item.size.y)} * viewport.scale;
    TextRequest request;
    request.text = item.text;
    request.fontSize = item.fontSize;
    request.bestFit = item.bestFit;
    request.minSize = item.minSize;
    request.maxSize = item.maxSize;
    request.boxWidth = static_cast<int>(std::lround(box.x));
    request.boxHeight = static_cast<int>(std::lround(box.y));
    request.scale = viewport.scale;
    request.hAlign = item.hAlign;
    const RenderedText* rendered = texts_.render(request, now);
    if (!rendered) return;

    Vec2 content{static_cast<float>(rendered->width), static_cast<float>(rendered->height)};
    Vec2 offset = alignedOffset(box, content, item.hAlign, item.vAlign);
    if (item.size.x < 0) offset.x = -offset.x;  // a mirrored label mirrors its alignment too
    if (item.size.y < 0) offset.y = -offset.y;
    // The label turns about its box's centre, so its offset within the box turns with it.
    Vec2 center = viewport.toScreen(item.center) + turned(offset, item.angle);
    tint(rendered->texture.get(), toSdl(item.color));
    SDL_FRect target = rectAround(center, content);
    SDL_RenderCopyExF(&renderer_, rendered->texture.get(), nullptr, &target, item.angle, nullptr, flipOf(item.size));
}

}  // namespace chitayka
