/*
 * A wizard dialog that stacks property pages it does not own and moves through them with Back,
 * Next and Finish buttons. Pages join through AddPage, which takes them out of any other sheet
 * first, and leave through Forget. When the active page leaves a running wizard, Forget also tries
 * a replacement. Every page change goes through TryActivate, which lets the page refuse in
 * OnSetActive and then restores the previous page. Back and Next ask the active page for a target
 * and then for OnKillActive, before Move searches from that target in the direction of travel.
 * RunModalLoop activates the first page that accepts before exec(), and EndDialog records the
 * result whether or not the dialog loop is running.
 */
#include "app/qt/CWizardSheet.h"

#include "app/Translation.h"
#include "app/qt/CPropertyPageBase.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>
#include <QStackedWidget>

namespace {

QPushButton* MakeButton(QWidget* parent, const std::string& text, QBoxLayout& row)
{
    auto* button = new QPushButton(QString::fromStdString(text), parent);
    row.addWidget(button);
    return button;
}

}  // namespace

CWizardSheet::CWizardSheet(std::string caption, QWidget* parent, int id)
    : QDialog(parent), caption_(std::move(caption)), id_(id)
{
    stack_ = new QStackedWidget(this);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Buttons sit at the right after a stretch; Finish shares Next's place, and SetWizardButtons
    // shows only one of the two at a time.
    back_ = MakeButton(this, GetTranslatedString(61703), *row);
    next_ = MakeButton(this, GetTranslatedString(61704), *row);
    finish_ = MakeButton(this, GetTranslatedString(61705), *row);
    row->addSpacing(12);
    cancel_ = MakeButton(this, GetTranslatedString(61701), *row);
    help_ = MakeButton(this, GetTranslatedString(61702), *row);
    connect(back_, &QPushButton::clicked, this, [this] { Back(); });
    connect(next_, &QPushButton::clicked, this, [this] { Next(); });
    connect(finish_, &QPushButton::clicked, this, [this] { Finish(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(help_, &QPushButton::clicked, this, [this] { Help(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stack_, 1);
    layout->addWidget(line);
    layout->addLayout(row);
    // Starts with Back and Next enabled and Finish hidden.
    SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    UpdateCaption();
}

CWizardSheet::~CWizardSheet()
{
    // The pages belong to their owners: they leave the stack before it goes.
    while (!pages_.empty())
        Forget(static_cast<int>(pages_.size()) - 1);
}

void CWizardSheet::AddPage(CPropertyPageBase& page)
{
    // Adding a page already here does nothing; a page belonging to another sheet is taken out of
    // it first.
    if (GetPageIndex(page) >= 0)
        return;
    if (page.sheet_)
        page.sheet_->RemovePage(page);
    pages_.emplace_back(&page);
    // The stack reparents the page, which is why Forget sets its parent back to null.
    stack_->addWidget(&page);
    page.sheet_ = this;
}

void CWizardSheet::RemovePage(CPropertyPageBase& page)
{
    const int index = GetPageIndex(page);
    if (index >= 0)
        Forget(index);
}

void CWizardSheet::RemovePage(int index)
{
    if (index >= 0 && index < GetPageCount())
        Forget(index);
}

void CWizardSheet::Forget(int index)
{
    // pages_ holds QPointers, so a page its owner deleted leaves a null entry; such an entry is
    // simply erased.
    QPointer<CPropertyPageBase> page = pages_[static_cast<std::size_t>(index)];
    pages_.erase(pages_.begin() + index);
    if (!page)
        return;
    const bool wasActive = page == active_;
    stack_->removeWidget(page);
    page->setParent(nullptr);
    page->sheet_ = nullptr;
    if (!wasActive)
        return;
    active_ = nullptr;
    // The page now at the same index, or the last page when the removed one was at the end, is
    // tried; e.g. removing active index 2 of 3 tries the new index 1. If that page refuses, no
    // page is active.
    if (running_ && !pages_.empty()) {
        const int next = std::min(index, GetPageCount() - 1);
        if (CPropertyPageBase* replacement = GetPage(next))
            TryActivate(*replacement);
    }
    UpdateCaption();
}

int CWizardSheet::GetPageIndex(const CPropertyPageBase& page) const
{
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == &page)
            return static_cast<int>(i);
    return -1;
}

CPropertyPageBase* CWizardSheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)].data() : nullptr;
}

int CWizardSheet::GetActiveIndex() const { return active_ ? GetPageIndex(*active_) : -1; }

bool CWizardSheet::SetActivePage(int index)
{
    CPropertyPageBase* page = GetPage(index);
    return page && TryActivate(*page);
}

bool CWizardSheet::TryActivate(CPropertyPageBase& page)
{
    QPointer<CPropertyPageBase> previous = active_;
    active_ = &page;
    stack_->setCurrentWidget(&page);
    // The page is made current and initialised before OnSetActive runs. The index check catches a
    // page that removed itself during the call.
    page.InitPage();
    if (page.OnSetActive() && GetPageIndex(page) >= 0) {
        UpdateCaption();
        return true;
    }
    // On refusal, the previous page comes back only if it is still in the sheet; otherwise no page
    // is active.
    active_ = previous && GetPageIndex(*previous) >= 0 ? previous.data() : nullptr;
    if (active_)
        stack_->setCurrentWidget(active_);
    UpdateCaption();
    return false;
}

int CWizardSheet::IndexOfTemplate(int templateId) const
{
    // Null entries are skipped, and the first page with the template wins.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] && pages_[i]->GetTemplateId() == templateId)
            return static_cast<int>(i);
    return -1;
}

void CWizardSheet::Move(int index, int direction)
{
    const CPropertyPageBase* current = active_;
    // Steps from index in the given direction until some page other than the current one accepts;
    // if none does, TryActivate has already restored the current page.
    for (int i = index; i >= 0 && i < GetPageCount(); i += direction) {
        CPropertyPageBase* page = GetPage(i);
        if (page && page != current && TryActivate(*page))
            return;
    }
}

void CWizardSheet::Back()
{
    if (!active_)
        return;
    CPropertyPageBase& page = *active_;
    // -1 means stay; 0 means the previous page; any other value is a template id, and an unknown
    // one (index -1) also stays.
    const int choice = page.OnWizardBack();
    if (choice == -1)
        return;
    const int target = choice == 0 ? GetPageIndex(page) - 1 : IndexOfTemplate(choice);
    // OnKillActive is asked only once a target exists, and it can still veto the move.
    if (target < 0 || !page.OnKillActive())
        return;
    Move(target, -1);
}

void CWizardSheet::Next()
{
    if (!active_)
        return;
    CPropertyPageBase& page = *active_;
    const int choice = page.OnWizardNext();
    if (choice == -1)
        return;
    // Same rules as Back, toward higher indexes; a target past the last page finds no page, so the
    // wizard stays.
    const int target = choice == 0 ? GetPageIndex(page) + 1 : IndexOfTemplate(choice);
    if (target < 0 || !page.OnKillActive())
        return;
    Move(target, +1);
}

void CWizardSheet::Finish()
{
    // Without an active page, Finish does nothing.
    if (active_ && active_->OnWizardFinish())
        EndDialog(ID_WIZFINISH);
}

void CWizardSheet::Cancel()
{
    // Only the active page may veto. Each initialised page then gets OnCancel, in page order.
    if (active_ && !active_->OnQueryCancel())
        return;
    for (const auto& page : pages_)
        if (page && page->IsInitialised())
            page->OnCancel();
    EndDialog(IDCANCEL);
}

void CWizardSheet::Help()
{
    if (active_)
        active_->OnHelp();
}

// Escape and the window's close button go through the same checks as Cancel.
void CWizardSheet::reject() { Cancel(); }

void CWizardSheet::SetWizardButtons(unsigned flags)
{
    buttons_ = flags;
    // Either finish flag puts Finish in Next's place; PSWIZB_DISABLEDFINISH alone shows Finish
    // disabled, because only PSWIZB_FINISH enables it.
    const bool finishing = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    QPushButton* shown = finishing ? finish_ : next_;
    QPushButton* hidden = finishing ? next_ : finish_;
    // The focus on Next or Finish stays on the one shown, or on the page when it is disabled:
    // left to itself, it would fall to Cancel, and the next Enter would throw the wizard away.
    const bool hadFocus = next_->hasFocus() || finish_->hasFocus();
    back_->setEnabled(flags & PSWIZB_BACK);
    next_->setEnabled(flags & PSWIZB_NEXT);
    finish_->setEnabled(flags & PSWIZB_FINISH);
    shown->setVisible(true);
    if (hadFocus && shown->isEnabled())
        shown->setFocus();
    else if (hadFocus && active_)
        active_->setFocus();
    hidden->setVisible(false);
    hidden->setDefault(false);
    // The dialog's own default, which Enter presses wherever the focus is (a radio button of
    // the page): the focus may have made it the default for a while already, and Qt then
    // keeps the hidden button as the dialog's own.
    shown->setDefault(false);
    shown->setDefault(true);
}

void CWizardSheet::PressButton(int button)
{
    switch (button) {
    case PSBTN_BACK: Back(); break;
    case PSBTN_NEXT: Next(); break;
    case PSBTN_FINISH: Finish(); break;
    case PSBTN_CANCEL: Cancel(); break;
    case PSBTN_HELP: Help(); break;
    default: break;
    }
}

int CWizardSheet::DoModal() { return GetServices().DoModal(*this); }

void CWizardSheet::EndDialog(int result)
{
    result_ = result;
    ended_ = true;
    // Outside exec() only the result is recorded; RunModalLoop checks ended_ after activating the
    // first page.
    if (running_ && isVisible())
        QDialog::done(result);
}

int CWizardSheet::RunModalLoop()
{
    result_ = -1;
    ended_ = false;
    running_ = true;
    active_ = nullptr;
    // A first page may end the wizard from OnSetActive; exec() is then skipped and its result
    // returned. If no page accepts, the result is -1.
    Move(0, +1);
    if (!active_ || ended_) {
        running_ = false;
        return active_ ? result_ : -1;
    }
    const int result = exec();
    running_ = false;
    result_ = result;
    return result;
}

void CWizardSheet::UpdateCaption()
{
    // The active page's title is used when it is not empty; otherwise the sheet's caption is
    // shown.
    const std::string& title = active_ && !active_->GetTitle().empty() ? active_->GetTitle() : caption_;
    setWindowTitle(QString::fromStdString(title));
}
