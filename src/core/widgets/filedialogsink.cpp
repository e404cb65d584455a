#include "core/widgets/filedialogsink.h"

#include <QFileDialog>

namespace {

class WidgetFileDialogSink : public FileDialogSink
{
public:
    QString saveFileName(const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(nullptr, caption, folder, filter);
    }
};

FileDialogSink *installed = nullptr;

} // namespace

FileDialogSink::~FileDialogSink() = default;

FileDialogSink *FileDialogSink::current()
{
    static WidgetFileDialogSink dialogs;
    return installed ? installed : &dialogs;
}

void FileDialogSink::install(FileDialogSink *sink)
{
    installed = sink;
}
