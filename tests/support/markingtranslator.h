#pragma once

#include <QString>
#include <QTranslator>

// Marks every text translated in one context with "EN:", so that a test sees
// which texts a language change reached and which it left alone.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char *context) : m_context(context) {}
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return QStringLiteral("EN:") + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }

private:
    const char *m_context;
};
