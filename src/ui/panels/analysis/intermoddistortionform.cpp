/*
 * Shows a two-tone intermodulation measurement as a control column beside a four-row table. The
 * constructor builds the widgets, fills the table with dashes and, when a measurement exists,
 * calls bind. From then on edits go from the controls to the model's slots, and the model's
 * signals bring its state back: showToi sets the switches, showToiValue the tone editors and
 * refreshTable the results. The form keeps no copy of the values but reads the model again on each
 * signal. The model is held by a guarded pointer, so these slots return early once it is gone.
 */
#include "ui/panels/analysis/intermoddistortionform.h"

#include "core/values/amptvariant.h"
#include "measure/intermoddistortion.h"
#include "measure/measure.h"
#include "model/trace/trace.h"
#include "ui/display/plot/displayhub.h"
#include "ui/panels/analysis/pagelevelunit.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/widgets/columnfit.h"
#include "ui/widgets/lineedit.h"
#include "ui/widgets/paneleditors.h"
#include "ui/widgets/valuewidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The row order is fixed in two places that must agree: the names in setRowNames and the calls in
// refreshTable.
constexpr int rowCount = 4;
constexpr int toiColumnCount = 5;
constexpr int nameColumn = 1;
// Then the level and the relative level.
constexpr int frequencyColumn = 2;
constexpr int traceCount = 5;
// Labels and controls alike: each label stands level with its control.
constexpr int controlHeight = 24;

// Also the lasting content of the relative cells of the two tone rows, which have no reference to
// be compared with.
const QString noValue = QStringLiteral("--");

// Null when there is no measurement hub; the constructor then leaves the form unbound, showing its
// dashes.
IntermodDistortion *modeIntermod()
{
    Measure *measure = DisplayHub::measure();
    return measure ? measure->intermodDistortion() : nullptr;
}

// A value not measured yet has no number to show.
QString frequencyCell(double hz)
{
    return std::isfinite(hz) ? frequencyText(hz) : noValue;
}

// Two fixed decimals, so -45.678 becomes "-45.68". NaN and both infinities become dashes.
QString relativeCell(double db)
{
    return std::isfinite(db) ? QString::number(db, 'f', 2) : noValue;
}

// An editor stays empty for a tone without a value, where the table shows dashes: the dashes would
// otherwise stand in a field meant for typing a frequency.
QString toneText(double hz)
{
    return std::isfinite(hz) ? frequencyText(hz) : QString();
}

} // namespace

// The panel's widgets, built under their fixed names; retranslateUi sets
// every text that has a translation.
struct Ui_IntermodDistortionForm
{
    QVBoxLayout *verticalLayout;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    QVBoxLayout *verticalLayout_2;
    QWidget *widget;
    QHBoxLayout *horizontalLayout_2;
    QVBoxLayout *verticalLayout_5;
    QHBoxLayout *horizontalLayout;
    QVBoxLayout *verticalLayout_3;
    QLabel *label;
    QLabel *label_6;
    QLabel *label_4;
    QLabel *label_5;
    QLabel *label_2;
    QLabel *label_3;
    QVBoxLayout *verticalLayout_4;
    QCheckBox *toiCheck;
    QComboBox *targetTraceBox;
    QCheckBox *lowMonFreqCheck;
    QCheckBox *highMonFreqCheck;
    LineEdit *lowMonFreqEdit;
    LineEdit *highMonFreqEdit;
    QSpacerItem *verticalSpacer;
    QTableWidget *tableWidget;

    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("IntermodDistortionForm"));
        form->resize(912, 300);
        form->setWindowTitle(QStringLiteral("Form"));
        verticalLayout = new QVBoxLayout(form);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        scrollArea = new QScrollArea(form);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        scrollArea->setFrameShape(QFrame::NoFrame);
        // Lets the contents grow with the form; scroll bars appear when the form becomes smaller
        // than the contents' minimum size.
        scrollArea->setWidgetResizable(true);
        // Created without a parent because setWidget below hands it to the scroll area, which then
        // owns it.
        scrollAreaWidgetContents = new QWidget();
        scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
        verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(0);
        verticalLayout_2->setContentsMargins(0, 0, 0, 0);
        widget = new QWidget(scrollAreaWidgetContents);
        widget->setObjectName(QStringLiteral("widget"));
        horizontalLayout_2 = new QHBoxLayout(widget);
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setContentsMargins(10, 10, 10, 10);

        verticalLayout_5 = new QVBoxLayout();
        verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(10);
        verticalLayout_3 = new QVBoxLayout();
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(3);
        // Labels and controls sit in two separate columns, so a label belongs to a control purely
        // by its position. The order of the addLabel calls must match the order in which the
        // controls are added: the second label, label_6, names the second control, targetTraceBox.
        // Equal heights and equal spacing in both columns keep the pairs level.
        const auto addLabel = [this](const char *name) {
            auto *l = new QLabel(widget);
            l->setObjectName(QLatin1String(name));
            l->setFixedHeight(controlHeight);
            verticalLayout_3->addWidget(l);
            return l;
        };
        label = addLabel("label");
        label_6 = addLabel("label_6");
        label_4 = addLabel("label_4");
        label_5 = addLabel("label_5");
        label_2 = addLabel("label_2");
        label_3 = addLabel("label_3");
        horizontalLayout->addLayout(verticalLayout_3);

        verticalLayout_4 = new QVBoxLayout();
        verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
        verticalLayout_4->setSpacing(3);
        const auto addCheck = [this](const char *name) {
            auto *check = new QCheckBox(widget);
            check->setObjectName(QLatin1String(name));
            check->setFixedHeight(controlHeight);
            verticalLayout_4->addWidget(check);
            return check;
        };
        const auto addEdit = [this](const char *name) {
            auto *edit = new LineEdit(widget);
            edit->setObjectName(QLatin1String(name));
            edit->setFixedHeight(controlHeight);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            verticalLayout_4->addWidget(edit);
            return edit;
        };
        toiCheck = addCheck("toiCheck");
        targetTraceBox = new QComboBox(widget);
        targetTraceBox->setObjectName(QStringLiteral("targetTraceBox"));
        targetTraceBox->setFixedHeight(controlHeight);
        // The entries are added empty so that retranslateUi can name them with setItemText, which
        // has no effect on an entry that does not exist.
        for (int i = 0; i < traceCount; ++i)
            targetTraceBox->addItem(QString());
        verticalLayout_4->addWidget(targetTraceBox);
        lowMonFreqCheck = addCheck("lowMonFreqCheck");
        highMonFreqCheck = addCheck("highMonFreqCheck");
        lowMonFreqEdit = addEdit("lowMonFreqEdit");
        highMonFreqEdit = addEdit("highMonFreqEdit");
        horizontalLayout->addLayout(verticalLayout_4);
        verticalLayout_5->addLayout(horizontalLayout);
        // Takes up the spare height below the controls, so the two columns stay packed at the top.
        verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
        verticalLayout_5->addItem(verticalSpacer);
        horizontalLayout_2->addLayout(verticalLayout_5);

        tableWidget = new QTableWidget(widget);
        tableWidget->setObjectName(QStringLiteral("tableWidget"));
        tableWidget->setColumnCount(toiColumnCount);
        // A new table has no header items and horizontalHeaderItem would return null;
        // retranslateUi uses the result unchecked, so an item is made for each column first.
        for (int column = 0; column < toiColumnCount; ++column)
            tableWidget->setHorizontalHeaderItem(column, new QTableWidgetItem);
        tableWidget->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
        horizontalLayout_2->addWidget(tableWidget);
        // Spare width is shared one part to the controls and three parts to the table.
        horizontalLayout_2->setStretch(0, 1);
        horizontalLayout_2->setStretch(1, 3);
        verticalLayout_2->addWidget(widget);
        scrollArea->setWidget(scrollAreaWidgetContents);
        verticalLayout->addWidget(scrollArea);

        // Has to come last, since it writes to the labels, the trace box and the header items
        // created above.
        retranslateUi(form);
    }

    // Runs once from setupUi and again on a language change. It sets texts and leaves selections,
    // switches and table cells alone, so it can be repeated while the form is in use.
    void retranslateUi(QWidget *)
    {
        label->setText(QCoreApplication::translate("IntermodDistortionForm", "开启"));
        label_6->setText(QCoreApplication::translate("IntermodDistortionForm", "目标迹线"));
        label_4->setText(QCoreApplication::translate("IntermodDistortionForm", "低单音频率自动"));
        label_5->setText(QCoreApplication::translate("IntermodDistortionForm", "高单音频率自动"));
        label_2->setText(QCoreApplication::translate("IntermodDistortionForm", "低单音频率"));
        label_3->setText(QCoreApplication::translate("IntermodDistortionForm", "高单音频率"));
        targetTraceBox->setItemText(0, QCoreApplication::translate("IntermodDistortionForm", "迹线1"));
        targetTraceBox->setItemText(1, QCoreApplication::translate("IntermodDistortionForm", "迹线2"));
        targetTraceBox->setItemText(2, QCoreApplication::translate("IntermodDistortionForm", "迹线3"));
        targetTraceBox->setItemText(3, QCoreApplication::translate("IntermodDistortionForm", "迹线4"));
        targetTraceBox->setItemText(4, QCoreApplication::translate("IntermodDistortionForm", "迹线5"));
        QTableWidget *t = tableWidget;
        t->horizontalHeaderItem(0)->setText(QCoreApplication::translate("IntermodDistortionForm", "序号"));
        t->horizontalHeaderItem(1)->setText(QCoreApplication::translate("IntermodDistortionForm", "频标"));
        t->horizontalHeaderItem(2)->setText(QCoreApplication::translate("IntermodDistortionForm", "频率"));
        t->horizontalHeaderItem(3)->setText(
            QCoreApplication::translate("IntermodDistortionForm", "幅度(dBm)"));
        t->horizontalHeaderItem(4)->setText(
            QCoreApplication::translate("IntermodDistortionForm", "幅度(dBc)"));
    }
};

IntermodDistortionForm::IntermodDistortionForm(QWidget *parent)
    : QWidget(parent), toi(modeIntermod()), ui(new Ui_IntermodDistortionForm)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    ValueWidth::fitEditors({ui->lowMonFreqEdit, ui->highMonFreqEdit});
    QTableWidget *table = ui->tableWidget;
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Names, frequencies and levels whole; the numbers and relative levels share the rest.
    QSet<int> whole;
    // Covers columns 1 to 3, as frequencyColumn + 1 is the level column. Columns 0 and 4 keep the
    // stretch mode set for the whole header just before, so the order of these calls matters: the
    // general mode set afterwards would undo the single ones.
    for (int column = nameColumn; column <= frequencyColumn + 1; ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        whole << column;
    }
    new ColumnFit(table, whole);
    table->setRowCount(rowCount);
    table->verticalHeader()->setHidden(true);
    // The results are the measurement's, not the user's.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each cell gets its item here, so later updates change texts and create nothing. setRowNames
    // uses the items without a null check and must therefore follow this loop.
    for (int row = 0; row < rowCount; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        for (int column = nameColumn; column < toiColumnCount; ++column)
            table->setItem(row, column, new QTableWidgetItem(noValue));
    }
    setRowNames();
    // Binding waits until the table is filled, so a signal from the model finds finished rows.
    if (toi)
        bind();
}

IntermodDistortionForm::~IntermodDistortionForm()
{
    // Done while the editors still exist: they are child widgets, destroyed by the QWidget
    // destructor after this body. Deleting ui frees just the struct that holds the pointers to
    // them.
    disconnectPanelEditors(this);
    delete ui;
}

// The editors also follow every tone change and every refresh: the high
// tone is limited by the low one without a signal of its own, and a text
// the model refused must not stay in its editor.
void IntermodDistortionForm::bind()
{
    IntermodDistortion *model = toi;
    // Slots connected to one signal run in the order of connection, so a general refresh sets the
    // switches first and the tone editors after them.
    connect(model, &SpectrumBase::showSignal, this, &IntermodDistortionForm::showToi);
    connect(model, &SpectrumBase::showSignal, this, &IntermodDistortionForm::showToiValue);
    connect(model, &IntermodDistortion::showToiMeasSignal, this,
            &IntermodDistortionForm::showToiValue);
    // New results update the table and also the editors, because a tone that follows the trace may
    // have moved with the sweep.
    connect(model, &IntermodDistortion::updateSignal, this, &IntermodDistortionForm::refreshTable);
    connect(model, &IntermodDistortion::updateSignal, this, &IntermodDistortionForm::showToiValue);
    // Typed text, up or down steps and wheel turns reach the model through three separate slots.
    // The editor's final text comes back through showToiValue, so what it shows is the value the
    // model holds.
    bindEditor(ui->lowMonFreqEdit, model, &IntermodDistortion::lowMonophonicFreqInputSlot,
               &IntermodDistortion::lowMonophonicFreqStepSlot,
               &IntermodDistortion::lowMonophonicFreqWheelSlot);
    bindEditor(ui->highMonFreqEdit, model, &IntermodDistortion::highMonophonicFreqInputSlot,
               &IntermodDistortion::highMonophonicFreqStepSlot,
               &IntermodDistortion::highMonophonicFreqWheelSlot);
    bindCheck(ui->toiCheck, model, &IntermodDistortion::toiSwitchSlot);
    bindSelector(ui->targetTraceBox, model, &IntermodDistortion::targetTraceSlot);
    bindCheck(ui->lowMonFreqCheck, model, &IntermodDistortion::lowMonophonicFreqAutoSlot);
    bindCheck(ui->highMonFreqCheck, model, &IntermodDistortion::highMonophonicFreqAutoSlot);
}

void IntermodDistortionForm::showToi()
{
    if (!toi)
        return;
    ui->toiCheck->setChecked(toi->isToiOn());
    // Trace numbers start at 1 and box entries at 0, so trace 3 selects entry 2. Without a target
    // trace the box keeps its present selection.
    if (const Trace *target = toi->targetTrace())
        ui->targetTraceBox->setCurrentIndex(target->index() - 1);
    ui->lowMonFreqCheck->setChecked(toi->lowMonophonicFreqAuto());
    ui->highMonFreqCheck->setChecked(toi->highMonophonicFreqAuto());
}

// Writes both editors even if one tone changed, since a new low tone can also move the high one.
void IntermodDistortionForm::showToiValue()
{
    if (!toi)
        return;
    ui->lowMonFreqEdit->setValueText(toneText(toi->lowMonophonicFreq()));
    ui->highMonFreqEdit->setValueText(toneText(toi->highMonophonicFreq()));
}

// Fills the rows in rising frequency. For tones at 100 and 101 MHz, the third-order products lie
// at 2 x 100 - 101 = 99 MHz and 2 x 101 - 100 = 102 MHz, so the rows read 99, 100, 101, 102.
void IntermodDistortionForm::refreshTable()
{
    if (!toi)
        return;
    // Read once per refresh, so the four levels are all written in the same unit.
    const int unit = pageLevelUnit();
    // Looks up the same source text as retranslateUi, so one translation serves both; the page's
    // unit is then worked into the translated title.
    if (QTableWidgetItem *title = ui->tableWidget->horizontalHeaderItem(frequencyColumn + 1))
        title->setText(withPageLevelUnit(
            QCoreApplication::translate("IntermodDistortionForm", "幅度(dBm)")));
    // The model's levels are taken as dBm and converted when the text is made. The finite check
    // comes first, so a missing level gives dashes and is never converted.
    const auto level = [unit](double dbm) {
        return std::isfinite(dbm) ? AmptVariant(dbm, AmptVariant::Dbm).toString(unit) : noValue;
    };
    setRowValues(0, frequencyCell(toi->lowIntermodFreq()), level(toi->lowIntermodAmpt()),
                 relativeCell(toi->lowIntermodRel()));
    // A tone is itself a reference for the products, so its relative cell stays at dashes.
    setRowValues(1, frequencyCell(toi->lowMonophonicFreq()), level(toi->lowMonophonicAmpt()),
                 noValue);
    setRowValues(2, frequencyCell(toi->highMonophonicFreq()), level(toi->highMonophonicAmpt()),
                 noValue);
    setRowValues(3, frequencyCell(toi->highIntermodFreq()), level(toi->highIntermodAmpt()),
                 relativeCell(toi->highIntermodRel()));
}

// The three texts go to neighbouring columns from frequencyColumn on: k = 0 is column 2
// (frequency), k = 1 column 3 (level) and k = 2 column 4 (relative level). Moving one of these
// columns means changing the order of the array too.
void IntermodDistortionForm::setRowValues(int row, const QString &frequency, const QString &level,
                                          const QString &relative)
{
    QTableWidget *table = ui->tableWidget;
    const QString texts[] = {frequency, level, relative};
    for (int k = 0; k < 3; ++k) {
        if (QTableWidgetItem *cell = table->item(row, frequencyColumn + k))
            cell->setText(texts[k]);
    }
}

// Separate from retranslateUi because the names are table cells, which setupUi does not create;
// they appear when the constructor fills the rows. tr uses the class name as its context, the same
// one retranslateUi spells out.
void IntermodDistortionForm::setRowNames()
{
    const QString names[rowCount] = {tr("低三阶互调频率"), tr("低单音频率"), tr("高单音频率"),
                                     tr("高三阶互调频率")};
    for (int row = 0; row < rowCount; ++row)
        ui->tableWidget->item(row, nameColumn)->setText(names[row]);
}

void IntermodDistortionForm::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. The widget texts and the row
    // names are set by different methods, so both must run or the form would mix two languages.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        setRowNames();
    }
    QWidget::changeEvent(event);
}
