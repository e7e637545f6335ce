#include "wizard/ui/CSchedulePage.h"

#include "platform/dialogs/IMessageBox.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CUpDown.h"
#include "wizard/ui/CWizardServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

CSchedulePage::CSchedulePage(const CPageContext& context, const QString& caption)
    : CWizardPage(context, caption, IDD_SCHEDULE,
                  {IDB_HEADER_BOTTOM, HeaderPlacement::Bottom,
                   QStringLiteral("Choose how often your photos change...")})
{}

void CSchedulePage::CreateControls(QWidget* content)
{
    m_choices = new QButtonGroup(this);
    auto* eachStart = AddControl<QRadioButton>(IDC_SCHED_EACH_START, content,
                                               QStringLiteral("Each time I start my computer."));
    auto* firstDaily =
        AddControl<QRadioButton>(IDC_SCHED_FIRST_DAILY, content,
                                 QStringLiteral("The first time I start my computer each day."));
    auto* interval = AddControl<QRadioButton>(IDC_SCHED_INTERVAL, content,
                                              QStringLiteral("Change photo every "));
    m_choices->addButton(eachStart, IDC_SCHED_EACH_START);
    m_choices->addButton(firstDaily, IDC_SCHED_FIRST_DAILY);
    m_choices->addButton(interval, IDC_SCHED_INTERVAL);

    m_edit = AddControl<QLineEdit>(IDC_INTERVAL, content);
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_edit->setAlignment(Qt::AlignRight);
    m_edit->setFixedWidth(Dlu(28, 0).width());
    m_spin = AddControl<CUpDown>(IDC_INTERVAL_SPIN, content, m_edit);
    m_spin->setFixedWidth(Dlu(10, 0).width());
    m_spin->SetRange(kMinCount, kMaxCount);
    m_unit = AddControl<QComboBox>(IDC_UNIT, content);
    m_unit->addItems({QStringLiteral("Seconds"), QStringLiteral("Minutes")});
    m_effects = AddControl<QCheckBox>(IDC_EFFECTS, content,
                                      QStringLiteral("Add special effects when photo changes"));

    auto* intervalRow = new QHBoxLayout;
    intervalRow->setSpacing(Dlu(2, 0).width());
    intervalRow->addWidget(interval);
    intervalRow->addWidget(m_edit);
    intervalRow->addWidget(m_spin);
    intervalRow->addSpacing(Dlu(2, 0).width());
    intervalRow->addWidget(m_unit);
    intervalRow->addStretch(1);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Dlu(10, 0).width(), 0, 0, 0);
    column->setSpacing(Dlu(0, 6).height());
    column->addWidget(eachStart);
    column->addWidget(firstDaily);
    column->addLayout(intervalRow);
    auto* effectsRow = new QHBoxLayout;
    // The effects belong to the interval: indented below it.
    effectsRow->addSpacing(Dlu(12, 0).width());
    effectsRow->addWidget(m_effects);
    column->addLayout(effectsRow);
    column->addStretch(1);

    connect(m_choices, &QButtonGroup::idClicked, this, &CSchedulePage::OnChoice);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &CSchedulePage::UpdateUnitRange);
}

bool CSchedulePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    qint32 choice = 0;
    qint32 count = 0;
    qint32 unit = 0;
    GetPhotoDoc()->GetSchedule(choice, count, unit);
    // Values no button or unit stands for (a settings file from elsewhere)
    // are shown and stored as the factory choice and unit, so that leaving
    // the page never writes a schedule the slide show cannot follow.
    if (choice != SCHED_EACH_START && choice != SCHED_FIRST_DAILY && choice != SCHED_INTERVAL)
        choice = SCHED_INTERVAL;
    if (unit != 0 && unit != 1)
        unit = 1;
    m_nChoice = choice;
    m_nCount = count;
    m_nUnit = unit;
    {
        // The arrows' range follows below, once the edit holds the count.
        const QSignalBlocker quiet(m_unit);
        m_unit->setCurrentIndex(m_nUnit);
    }
    m_bEffects = GetPhotoDoc()->GetTransition() ? 1 : 0;

    m_edit->setText(QString::number(m_nCount));
    m_choices->button(m_nChoice)->setChecked(true);
    UpdateUnitRange();
    UpdateControls();
    // A start-up schedule shows no transition; without this the transfer
    // below would tick the disabled box again and the effects would be
    // stored with a schedule that has none.
    if (m_nChoice != SCHED_INTERVAL)
        m_bEffects = 0;
    // The count as stored, even where the arrows' range was raised above it.
    UpdateData(false);
    return true;
}

bool CSchedulePage::DoDataExchange(bool bSaveAndValidate)
{
    if (!m_edit)
        return true;
    if (!bSaveAndValidate) {
        m_edit->setText(QString::number(m_nCount));
        {
            // Showing the stored unit must not raise the stored count.
            const QSignalBlocker quiet(m_unit);
            m_unit->setCurrentIndex(m_nUnit);
        }
        ApplyUnitRange();
        m_effects->setChecked(m_bEffects != 0);
        return true;
    }

    const QString text = m_edit->text().trimmed();
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    auto refuse = [this](const QString& message) {
        GetServices().messages.Show(message);
        m_edit->setFocus();
        m_edit->selectAll();
        return false;
    };
    // Only digits reach the edit by typing, so a long run of them is a number
    // too large rather than no number at all.
    const bool allDigits = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                          [](QChar c) { return c.isDigit(); });
    if (!isNumber && !allDigits)
        return refuse(QStringLiteral("Please enter an integer."));
    if (!isNumber || value < kMinCount || value > kMaxCount)
        return refuse(QStringLiteral("Please enter an integer between %1 and %2.")
                          .arg(kMinCount)
                          .arg(kMaxCount));
    m_nCount = int(value);
    m_nUnit = m_unit->currentIndex();
    m_bEffects = m_effects->isChecked() ? 1 : 0;
    return true;
}

bool CSchedulePage::OnKillActive()
{
    // The checks hold also while the interval controls are disabled.
    if (!UpdateData(true))
        return false;
    CPhotoDoc* doc = GetPhotoDoc();
    doc->SetSchedule(m_nChoice, m_nCount, m_nUnit);
    doc->SetTransition(m_bEffects);
    return true;
}

void CSchedulePage::OnChoice(int choice)
{
    m_nChoice = choice;
    UpdateControls();
}

void CSchedulePage::UpdateUnitRange()
{
    int pos = 0;
    if (m_unit->currentIndex() == 0 && m_spin->GetPos(pos) && pos < kMinSeconds)
        m_spin->SetPos(kMinSeconds);
    ApplyUnitRange();
}

void CSchedulePage::ApplyUnitRange()
{
    // A photo needs a few seconds to fade in and be seen.
    m_spin->SetRange(m_unit->currentIndex() == 0 ? kMinSeconds : kMinCount, kMaxCount);
}

void CSchedulePage::UpdateControls()
{
    const bool interval = m_choices->checkedId() == IDC_SCHED_INTERVAL;
    m_edit->setEnabled(interval);
    m_spin->setEnabled(interval);
    m_unit->setEnabled(interval);
    // A schedule by start-up has no transition to show.
    if (!interval)
        m_effects->setChecked(false);
    m_effects->setEnabled(interval);
}
