#include "ui/frame/dialogs/filedownloadswidget.h"

#include "core/values/filesizevariant.h"
#include "hub/download/filedownloadmanager.h"
#include "ui_filedownloadswidget.h"

#include <QCoreApplication>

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
    setWindowTitle(QCoreApplication::translate("FileDownloadManager", "文件下载"));
    setModal(true);
    setRange(0, 0);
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
    ui->fileNameLabel->setText(tr("文件名") + QLatin1Char(' ') + name);
    ui->fileSizeLabel->setText(tr("等待设备响应…"));
}

void FileDownloadsWidget::progress(QString name, qlonglong cur)
{
    ui->fileNameLabel->setText(tr("文件名") + QLatin1Char(' ') + name);
    const FileSizeVariant received(double(cur / 1024), FileSizeVariant::KB);
    ui->fileSizeLabel->setText(tr("已下载") + QLatin1Char(' ')
                               + received.toString(FileSizeVariant::KB, 0));
}
