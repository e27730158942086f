/*
 * Keeps a generated page's draw commands as its children and publishes the page's numbers, flags,
 * date and printer setup for streaming. Adding, removing, freeing and loading commands all go
 * through enlist and RemoveDrawCommand. Those two keep each command's page_, parent and owner in
 * step with two lists, one of clickable and one of updatable commands. Each list is created on
 * first use and dropped when it empties. Assign builds a deep copy by creating a fresh command of
 * each kept command's class.
 */
#include "TppPage.h"

#include "ClassBuilder.h"
#include "EnumerationNames.h"
#include "PageDrawTarget.h"
#include "PagewrightErrors.h"
#include "TppDrawCommand.h"
#include "TppOutlineDrawCommand.h"
#include "TppResourceManager.h"

#include <algorithm>

const ClassInfo& TppPage::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppPage>("TppPage", &TppRelative::staticClassInfo(), [](auto& c) {
            // Each helper binds one pointer-to-member to a getter and setter. Integer properties
            // default to 0 and boolean ones to false, the same as the field initializers.
            const auto integer = [&c](const char* name, int TppPage::*member) {
                c.property(
                     name, [member](const TppPage& p) { return p.*member; },
                     [member](TppPage& p, int v) { p.*member = v; })
                    .withDefault(0);
            };
            const auto boolean = [&c](const char* name, bool TppPage::*member) {
                c.property(
                     name, [member](const TppPage& p) { return p.*member; },
                     [member](TppPage& p, bool v) { p.*member = v; })
                    .withDefault(false);
            };
            integer("AbsolutePageCount", &TppPage::AbsolutePageCount);
            integer("AbsolutePageNo", &TppPage::AbsolutePageNo);
            boolean("Calculation", &TppPage::Calculation);
            c.property(
                 "Color", [](const TppPage& p) { return p.Color; }, [](TppPage& p, int v) { p.Color = v; })
                .idents(colorIdents())
                .withDefault(0xFFFFFF);
            integer("ControlGroupBreakNo", &TppPage::ControlGroupBreakNo);
            c.property(
                "DocumentName", [](const TppPage& p) { return p.DocumentName; },
                [](TppPage& p, const QString& v) { p.DocumentName = v; });
            boolean("Final", &TppPage::Final);
            boolean("FirstPage", &TppPage::FirstPage);
            integer("LanguageIndex", &TppPage::LanguageIndex);
            boolean("LastPage", &TppPage::LastPage);
            integer("PageCount", &TppPage::PageCount);
            integer("PageNo", &TppPage::PageNo);
            c.property(
                 "PassSetting", [](const TppPage& p) { return p.PassSetting; },
                 [](TppPage& p, TppPassSettingType v) { p.PassSetting = v; })
                .names(enumerationNames("TppPassSettingType"))
                .withDefault(psOnePass);
            // Days since 30 December 1899, as date-times are stored.
            c.property(
                "PrintDateTime",
                [](const TppPage& p) {
                    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
                    // An invalid date-time reads as 0.0. A page printed at noon on 31 December
                    // 1899 is 129600000 ms after the epoch, which gives 1.5.
                    return p.PrintDateTime.isValid() ? epoch.msecsTo(p.PrintDateTime) / 86400000.0 : 0.0;
                },
                [](TppPage& p, double days) {
                    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
                    // The reverse of the getter: 1.5 days is 129600000 ms past the epoch. The cast
                    // to qint64 cuts off any part of a millisecond.
                    p.PrintDateTime = epoch.addMSecs(qint64(days * 86400000.0));
                });
            // Streamed as a nested object, so the setup's own properties and defaults apply inside
            // it.
            c.object("PrinterSetup", [](TppPage& p) -> Persistent* { return &p.printerSetup_; });
        });
    return info;
}

TppPage::TppPage(OwnedComponent* owner) : TppRelative(owner) {}

TppPage::~TppPage() {
    // Marking first makes RemoveDrawCommand skip giving commands back to no owner, since each one
    // is deleted straight after.
    markDestroying();
    freeDrawCommands();
    SetSourceReport(nullptr);
}

void TppPage::SetSourceReport(TppCommunicator* report) {
    sourceReport_.reset(report);
}

TppDrawCommand* TppPage::DrawCommand(int index) const {
    return static_cast<TppDrawCommand*>(Child(index));
}

void TppPage::AddDrawCommand(TppDrawCommand* command) {
    // A null command, or one already on this page, changes nothing, so a command is never listed
    // twice.
    if (!command || command->page_ == this)
        return;
    // The check comes before any change, so a refused outline command stays on its old page.
    if (dynamic_cast<TppOutlineDrawCommand*>(command) && FindOutlineDrawCommand())
        throw EOutlineError(QStringLiteral(
            "TppPage.AddDrawCommand: Cannot add more than one draw outline command per page."));
    // Leaving its old page first takes the command off that page's clickable and updatable lists.
    if (command->page_)
        command->page_->RemoveDrawCommand(command);
    if (command->Owner() != this)
        command->ChangeOwner(this);
    command->SetParent(this);
    enlist(command);
}

void TppPage::enlist(TppDrawCommand* command) {
    command->page_ = this;
    // A list is created only when its first command arrives. A command that is both clickable and
    // updatable goes in both lists.
    const auto append = [command](std::unique_ptr<QList<TppDrawCommand*>>& list) {
        if (!list)
            list = std::make_unique<QList<TppDrawCommand*>>();
        list->append(command);
    };
    if (command->IsUpdatable())
        append(updatable_);
    if (command->Clickable())
        append(clickable_);
}

void TppPage::RemoveDrawCommand(TppDrawCommand* command) {
    // Commands on another page, or on none, are ignored.
    if (!command || command->page_ != this)
        return;
    command->page_ = nullptr;
    command->SetParent(nullptr);
    const auto delist = [command](std::unique_ptr<QList<TppDrawCommand*>>& list) {
        // A list that empties is freed, which keeps the rule that an existing list is never empty.
        if (list && list->removeAll(command) > 0 && list->isEmpty())
            list.reset();
    };
    delist(clickable_);
    delist(updatable_);
    // Ownership is released only when the page owned the command, and never while the page is
    // being destroyed. After that the caller is responsible for freeing it.
    if (!isDestroying() && command->Owner() == this)
        command->ChangeOwner(nullptr);
}

QList<TppDrawCommand*> TppPage::ClickableCommands() const {
    // Returns a copy, so the caller may keep it while commands come and go.
    return clickable_ ? *clickable_ : QList<TppDrawCommand*>();
}

QList<TppDrawCommand*> TppPage::UpdatableCommands() const {
    return updatable_ ? *updatable_ : QList<TppDrawCommand*>();
}

void TppPage::freeDrawCommands() {
    // Working from the last child keeps the index valid. The loop ends only because
    // RemoveDrawCommand clears the parent, which takes the child off the page.
    while (ChildCount() > 0) {
        TppDrawCommand* command = DrawCommand(ChildCount() - 1);
        // Owned by the page: freeing it takes it off the page.
        RemoveDrawCommand(command);
        delete command;
    }
}

void TppPage::Assign(const TppPage& source) {
    Assign(source, [](const TppDrawCommand&) { return true; });
}

void TppPage::Assign(const TppPage& source, const std::function<bool(const TppDrawCommand&)>& keep) {
    if (&source == this)
        return;
    // Fields go first, then the old commands are freed and copies of the source's commands are
    // built in drawing order.
    AssignFields(source);
    freeDrawCommands();
    for (int i = 0; i < source.DrawCommandCount(); ++i) {
        const TppDrawCommand* original = source.DrawCommand(i);
        if (!keep(*original))
            continue;
        // The copy is created through its class info with this page as owner. It therefore keeps
        // the original's exact class and not just TppDrawCommand.
        auto* copy = static_cast<TppDrawCommand*>(original->classInfo().create(this));
        copy->Assign(*original);
        AddDrawCommand(copy);
    }
}

void TppPage::AssignFields(const TppPage& source) {
    if (&source == this)
        return;
    AbsolutePageNo = source.AbsolutePageNo;
    AbsolutePageCount = source.AbsolutePageCount;
    PageNo = source.PageNo;
    PageCount = source.PageCount;
    ControlGroupBreakNo = source.ControlGroupBreakNo;
    Calculation = source.Calculation;
    Final = source.Final;
    FirstPage = source.FirstPage;
    LastPage = source.LastPage;
    PassSetting = source.PassSetting;
    DocumentName = source.DocumentName;
    LanguageIndex = source.LanguageIndex;
    PrintDateTime = source.PrintDateTime;
    Color = source.Color;
    // The source report is shared, not copied; both pages point to the same report.
    SetSourceReport(source.sourceReport_.get());
    printerSetup_.Assign(source.printerSetup_);
}

void TppPage::ResetPage() {
    freeDrawCommands();
    // FirstPage, PassSetting, PrintDateTime, Color and the printer setup are left as they are.
    AbsolutePageNo = AbsolutePageCount = PageNo = PageCount = ControlGroupBreakNo = LanguageIndex = 0;
    DocumentName.clear();
    Calculation = Final = LastPage = false;
}

QString TppPage::PageText() const {
    // With AbsolutePageNo 3 this gives the language's word for page, a space, then "3".
    return LanguageString(kMsgPage) + u' ' + QString::number(AbsolutePageNo);
}

QString TppPage::PageOfText() const {
    // With page 3 of 10 this gives the word for page, "3", the word for of, then "10", separated
    // by spaces.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(LanguageString(kMsgPage))
        .arg(AbsolutePageNo)
        .arg(LanguageString(kMsgOf))
        .arg(AbsolutePageCount);
}

TppDrawCommand* TppPage::FindDrawCommandOfClass(const ClassInfo& info) const {
    // Returns the first match in drawing order. A command of a derived class also matches.
    for (TppRelative* child : children())
        if (child->classInfo().inheritsFrom(info))
            return static_cast<TppDrawCommand*>(child);
    return nullptr;
}

TppOutlineDrawCommand* TppPage::FindOutlineDrawCommand() const {
    return static_cast<TppOutlineDrawCommand*>(
        FindDrawCommandOfClass(TppOutlineDrawCommand::staticClassInfo()));
}

void TppPage::RefreshUpdatables(PageDrawTarget* target) {
    if (!target || !updatable_)
        return;
    // The loop runs over a copy, so a change to the list while redrawing does not disturb it.
    const QList<TppDrawCommand*> commands = *updatable_;
    for (TppDrawCommand* command : commands)
        if (command->UpdateText())
            target->RedrawCommand(*command);
}

bool TppPage::MayChangeLater() const {
    // False when no updatable list exists, because the list is dropped once it holds nothing.
    return updatable_ && std::any_of(updatable_->begin(), updatable_->end(),
                                     [](const TppDrawCommand* command) { return command->MayChangeLater(); });
}

void TppPage::Loaded() {
    TppRelative::Loaded();
    // Refreshing looks the printer up again and turns a paper code read from the archive into a
    // paper name.
    printerSetup_.Refresh();
    // Commands read from an archive join the page's lists as they would
    // have when added.
    const QList<TppRelative*> commands = children();
    // Runs over a copy of the children. Commands already marked as this page's are skipped, so
    // none is listed twice.
    for (TppRelative* child : commands)
        if (auto* command = dynamic_cast<TppDrawCommand*>(child); command && command->page_ != this)
            enlist(command);
}
