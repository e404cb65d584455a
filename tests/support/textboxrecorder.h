#pragma once

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

// Where a widget and its children write their texts: rendered onto this
// device, every text item a paint draws (painted by hand, by the style for
// a button or a label, or from a static text) is kept with the box its
// glyphs take, in the device's coordinates, and the pen it was drawn in.
// Nothing else is drawn, so the boxes come from the paint code itself
// rather than from what the program believes it placed.
class TextBoxRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QRectF box;
        QString text;
        QColor ink;
    };

    explicit TextBoxRecorder(const QSize &size) : m_size(size), m_engine(new Engine(this)) {}
    ~TextBoxRecorder() override = default;

    QPaintEngine *paintEngine() const override { return m_engine.get(); }
    const QVector<Text> &texts() const { return m_texts; }

    // The texts `widget` (with its children) shows, in its own coordinates.
    static QVector<Text> textsOf(QWidget *widget)
    {
        TextBoxRecorder recorder(widget->size());
        widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        return recorder.texts();
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextBoxRecorder *owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            const QString text = item.text();
            if (text.trimmed().isEmpty())
                return;
            const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            // With every feature claimed, the painter leaves its transform,
            // the widget's place in the rendered one included, to the engine.
            m_owner->m_texts.append({state->transform().mapRect(box), text, state->pen().color()});
        }
        Type type() const override { return User; }

    private:
        TextBoxRecorder *m_owner;
    };

    QSize m_size;
    std::unique_ptr<Engine> m_engine;
    QVector<Text> m_texts;
};
