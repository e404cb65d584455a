/*
 * Shows which file is being downloaded and how much of it has come, driven by the signals of the
 * manager passed to follow(). Each signal stores the name and byte count, and showFile() turns
 * them into label texts, which lets a language change rebuild the texts from the same state.
 */
#include "ui/frame/dialogs/filedownloadswidget.h"

#include "core/values/filesizevariant.h"
#include "hub/download/filedownloadmanager.h"
#include "ui_filedownloadswidget.h"

#include <QCoreApplication>
#include <QEvent>

FileDownloadsWidget::FileDownloadsWidget(QWidget *parent)
    : QDialog(parent), ui(new Ui::FileDownloadsWidget)
{
    ui->setupUi(this);
}

FileDownloadsWidget::~FileDownloadsWidget()
{
    delete ui;
}

void FileDownloadsWidget::setRange(int minimum, int maximum)
{
    ui->progressBar->setRange(minimum, maximum);
}

void FileDownloadsWidget::follow(FileDownloadManager *manager)
{
    following = true;
    setWindowTitle(QCoreApplication::translate("FileDownloadManager", "文件下载"));
    setModal(true);
    setRange(0, 0);
    // The connections are made without a check for existing ones, so follow() is to be called once
    // per dialog.
    connect(manager, &FileDownloadManager::started, this, &QDialog::show);
    connect(manager, &FileDownloadManager::fileStarted, this, &FileDownloadsWidget::waiting);
    connect(manager, &FileDownloadManager::progress, this, &FileDownloadsWidget::progress);
    connect(manager, &FileDownloadManager::finished, this, &QDialog::close);
    // Also heard when finished() closes the dialog; the manager ignores a
    // cancel after its queue ended.
    connect(this, &QDialog::finished, manager, &FileDownloadManager::cancel);
}

void FileDownloadsWidget::waiting(QString name)
{
    fileName = name;
    received = -1;
    showFile();
}

void FileDownloadsWidget::progress(QString name, qlonglong cur)
{
    fileName = name;
    received = cur;
    showFile();
}

void FileDownloadsWidget::showFile()
{
    // No file has been announced yet, as when the language changes before the first download; the
    // form's own texts stay.
    if (fileName.isNull())
        return;
    ui->fileNameLabel->setText(tr("文件名") + QLatin1Char(' ') + fileName);
    if (received < 0) {
        ui->fileSizeLabel->setText(tr("等待设备响应…"));
        return;
    }
    // The division is in whole numbers before the conversion: 2047 bytes count as 1 KB, 500 as 0.
    const FileSizeVariant size(double(received / 1024), FileSizeVariant::KB);
    ui->fileSizeLabel->setText(tr("已下载") + QLatin1Char(' ') +
                               size.toString(FileSizeVariant::KB, 0));
}

// The dialog is made once at start-up and shown only for a download: a
// language chosen in between must reach its title and labels too.
void FileDownloadsWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This puts the form's own title and label texts back, so the download title and the
        // current file have to be set again afterwards.
        ui->retranslateUi(this);
        if (following)
            setWindowTitle(QCoreApplication::translate("FileDownloadManager", "文件下载"));
        showFile();
    }
    QDialog::changeEvent(event);
}
