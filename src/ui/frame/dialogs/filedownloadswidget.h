#pragma once

#include <QDialog>
#include <QString>

class FileDownloadManager;

namespace Ui {
class FileDownloadsWidget;
}

// Progress of a device-file download: the file being fetched, the amount
// received so far and a bar that stays busy, since the instrument does not
// announce a file's size.
class FileDownloadsWidget : public QDialog
{
    Q_OBJECT
public:
    explicit FileDownloadsWidget(QWidget *parent = nullptr);
    ~FileDownloadsWidget() override;

    // (0, 0) makes the bar a busy indicator.
    void setRange(int minimum, int maximum);

    // Makes this the manager's dialog for the rest of its life: titled, modal
    // and busy; shown while a queue runs, closed after its last file; closing
    // it by hand cancels the queue.
    void follow(FileDownloadManager *manager);

public slots:
    // The file is asked for and nothing of it has come yet: the instrument
    // may take seconds to answer, and "0 KB" would look like a stalled download.
    void waiting(QString name);
    // cur: the bytes of the file received so far, shown in whole KB.
    void progress(QString name, qlonglong cur);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showFile();

    Ui::FileDownloadsWidget *ui;
    bool following = false;
    // The file under way; received is -1 until its first bytes.
    QString fileName;
    qlonglong received = -1;
};
