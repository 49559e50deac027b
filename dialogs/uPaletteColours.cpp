#include "uPaletteColours.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// Red says "caution" in every theme; how light a red comes from the background.
constexpr float WarningHue = 0.0f;

double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// A translucent colour as it shows over the background.
QColor Over(const QColor& colour, const QColor& background)
{
    const float alpha = colour.alphaF();
    const auto mix = [alpha](float front, float back) {
        return front * alpha + back * (1 - alpha);
    };
    return QColor::fromRgbF(mix(colour.redF(), background.redF()),
                            mix(colour.greenF(), background.greenF()),
                            mix(colour.blueF(), background.blueF()));
}

// The colour's hue and saturation, made lighter or darker, whichever the background leaves more
// room for, by the least step that makes it readable on the background.
QColor Readable(const QColor& colour, const QColor& background)
{
    const double luminance = RelativeLuminance(background);
    const bool lighter = (1.0 + 0.05) / (luminance + 0.05) > (luminance + 0.05) / 0.05;
    float hue = 0, saturation = 0, lightness = 0;
    colour.getHslF(&hue, &saturation, &lightness);
    QColor readable = colour;
    for (int step = 0; step < 256 && ContrastRatio(readable, background) < ReadableContrast;
         ++step) {
        lightness = std::clamp(lightness + (lighter ? 1.0f : -1.0f) / 255, 0.0f, 1.0f);
        readable = QColor::fromRgb(QColor::fromHslF(hue, saturation, lightness).rgb()); // as shown
    }
    return readable;
}

QColor BaseColour(const QPalette& palette, TTextTone tone)
{
    const QColor background = palette.color(QPalette::Window);
    if (tone == TTextTone::Hint)
        return Over(palette.color(QPalette::PlaceholderText), background);
    return QColor::fromHslF(WarningHue, 1.0f, 0.5f);
}

// Keeps a label's text in its tone when the palette changes under it.
class TToneKeeper : public QObject {
public:
    TToneKeeper(QLabel* label, TTextTone tone)
        : QObject(label)
        , m_label(label)
        , m_tone(tone)
    {
        label->installEventFilter(this);
        Apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::ApplicationPaletteChange)
            Apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply()
    {
        QPalette palette = m_label->palette();
        const QColor colour = ToneColour(palette, m_tone);
        if (palette.color(QPalette::WindowText) == colour)
            return;
        palette.setColor(QPalette::WindowText, colour);
        m_label->setPalette(palette);
    }

    QLabel* m_label;
    TTextTone m_tone;
};

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ToneColour(const QPalette& palette, TTextTone tone)
{
    return Readable(BaseColour(palette, tone), palette.color(QPalette::Window));
}

void SetTextTone(QLabel* label, TTextTone tone)
{
    new TToneKeeper(label, tone);
}
