#pragma once

#include <QPointer>
#include <QWidget>

class Button;
class SEM;

namespace Ui {
class SemForm;
}

// The settings panel of the spectrum emission mask, embedded in the
// more-measurements panel. It keeps no value of its own: input goes to the
// SEM model's slots, and the model's five refresh signals make the panel
// re-read one section each. The template refresh also decides which
// controls the chosen standard leaves to the user.
class SemForm : public QWidget
{
    Q_OBJECT
public:
    explicit SemForm(QWidget *parent = nullptr);
    ~SemForm() override;

    // The measurement's on switch alone; a running playback locks it.
    void setSemSwitchEnabled(bool enabled);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void showSem();
    void showConfig();
    void showChannel();
    void showOffset();
    void showDuplex();

private:
    void createHeaders();
    void retranslateHeaders();
    void bindEditors();
    void bindControls();
    void setUnitLists();
    void showFddPowers();
    void showTddPowers();
    // Locks a standard's loaded mask: the values it wrote stay read-only.
    void lockStandard();
    void lockThreeGpp();
    void setReferenceControlsEnabled(bool enabled);
    void setDuplexShown(bool shown);
    static void enableSection(QWidget *section);
    static void disableSectionExcept(QWidget *section, const QList<QWidget *> &keep);

    QPointer<SEM> sem;
    Button *templateHeader = nullptr;
    Button *channelHeader = nullptr;
    Button *offsetHeader = nullptr;
    Button *duplexHeader = nullptr;
    Ui::SemForm *ui;
};
