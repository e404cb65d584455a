#pragma once

#include "core/platform/settingsstore.h"
#include "core/style/appstyle.h"
#include "core/style/usercolors.h"
#include "core/style/userconfigstyleproxy.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

// One of the style sheets the program ships (0 dark, 1 light) applied to the
// whole test program for the object's life, and the ground it paints plain
// widgets (and so the plots) with. The sheet's colours are taken back and the
// sheet removed at the end, so that the next test function sees none.
class ShippedStyle
{
public:
    explicit ShippedStyle(int style)
        : m_pass(userPassColor), m_fail(userFailColor), m_traces(userTraceColors),
          m_emiTraces(userEmiTraceColors), m_masks(userMaskColors), m_marker(userMarkerColor),
          m_fallback(userTraceFallbackColor), m_settings(SettingsStore::filePath())
    {
        // Applying a style remembers it in the settings: in a file of its own.
        SettingsStore::setFilePath(m_dir.filePath(QStringLiteral("Setting.ini")));
        setStyleFolder(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style"));
        m_proxy.reset(createUserConfigStyleProxy());
        applyStyle(style);
        QWidget plain;
        plain.setAttribute(Qt::WA_StyledBackground);
        plain.resize(40, 20);
        m_ground = plain.grab().toImage().pixel(10, 10);
    }
    ~ShippedStyle()
    {
        qApp->setStyleSheet(QString());
        m_proxy.reset();
        userPassColor = m_pass;
        userFailColor = m_fail;
        userTraceColors = m_traces;
        userEmiTraceColors = m_emiTraces;
        userMaskColors = m_masks;
        userMarkerColor = m_marker;
        userTraceFallbackColor = m_fallback;
        setStyleFolder(QString());
        SettingsStore::setFilePath(m_settings);
    }
    ShippedStyle(const ShippedStyle &) = delete;
    ShippedStyle &operator=(const ShippedStyle &) = delete;

    QRgb ground() const { return m_ground; }

private:
    QTemporaryDir m_dir;
    QColor m_pass;
    QColor m_fail;
    QList<QColor> m_traces;
    QList<QColor> m_emiTraces;
    QList<QColor> m_masks;
    QColor m_marker;
    QColor m_fallback;
    QString m_settings;
    std::unique_ptr<UserConfigStyleProxy> m_proxy;
    QRgb m_ground = 0;
};

// The luminance and contrast ratio by which text is judged readable on its
// ground (at least 4.5 to 1 for text of normal size).
inline double relativeLuminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

inline double contrastRatio(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast against `ground` of the pixel of `area` that stands out most:
// for a text drawn alone there, the contrast of its letters' cores.
inline double strongestContrast(const QImage &image, const QRect &area, QRgb ground)
{
    double strongest = 1.0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, contrastRatio(image.pixel(x, y), ground));
    return strongest;
}
