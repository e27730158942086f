/*
 * Keeps a typed value that OnCalc changes and that is cleared on report, engine, pipeline or group
 * events, and registers the properties a layout stores for it. bindEvents turns CalcType and
 * ResetType into event kinds. InitForReport subscribes the variable to the component that raises
 * each kind, and EventNotify then calls ResetValue or ComputeValue when the sender and kind match.
 * Both pass the value through code and script handlers in runHandlers and write it into slots_
 * through store. calcComponent_ and resetComponent_ may be one object, so subscribing and
 * unsubscribing always looks at both sides.
 */
#include "TppVariable.h"

#include "CacheRecord.h"
#include "ClassBuilder.h"
#include "ComponentReport.h"
#include "DateTimeDays.h"
#include "EnumerationNames.h"
#include "PagewrightErrors.h"
#include "TextEnvironment.h"
#include "TppBand.h"
#include "TppCustomEngine.h"
#include "TppCustomReport.h"
#include "TppDataPipeline.h"
#include "TppDisplayFormat.h"
#include "TppDrawVariable.h"
#include "TppGroup.h"

#include <algorithm>

namespace {

// The event kind each TppVarEventType stands for.
constexpr int kEventKinds[] = {ciEngineTraversal, ciPipelineTraversal, ciReportStartPage,
                               ciReportEndPage,   ciReportStartColumn, ciReportEndColumn,
                               ciReportStart,     ciReportEnd,         ciGroupBeforeBreak,
                               ciGroupAfterBreak, ciGroupBeforeHeader, ciGroupBeforeFooter};

// kEventKinds is indexed by the enum value, so its order must follow the enum from veTraversal to
// veGroupBeforeFooter; any value outside that range gives -1.
int eventKindOf(TppVarEventType type) {
    return type >= veTraversal && type <= veGroupBeforeFooter ? kEventKinds[type] : -1;
}

bool raisedByEngine(TppVarEventType type) {
    return type == veTraversal || type == veReportStart || type == veReportEnd;
}

// Relies on the page and column kinds being contiguous in the enum, from vePageStart to
// veColumnEnd.
bool raisedByReport(TppVarEventType type) {
    return type >= vePageStart && type <= veColumnEnd;
}

bool isGroupKind(TppVarEventType type) {
    return type >= veGroupStart && type <= veGroupBeforeFooter;
}

bool endsPageOrColumn(TppVarEventType type) {
    return type == vePageEnd || type == veColumnEnd;
}

// The cleared date slot starts at the report's clock when there is a report, and at the system
// clock otherwise.
double nowInDays(const TppComponent& component) {
    const TppCustomReport* report = reportOf(component);
    return daysFromDateTime(report ? report->Now() : QDateTime::currentDateTime());
}

} // namespace

const ClassInfo& TppVariable::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppVariable>("TppVariable", &TppCustomVariable::staticClassInfo(), [](auto& c) {
            using T = TppVariable;
            c.property("CalcOrder", &T::CalcOrder, &T::SetCalcOrder).withDefault(-1);
            // The component is stored only for the pipeline and group kinds; for the others
            // InitForReport replaces it with the engine or the report.
            c.reference("CalcComponent", &T::CalcComponent, &T::SetCalcComponent).storedWhen([](const T& v) {
                return v.calcType_ == veDataPipelineTraversal || isGroupKind(v.calcType_);
            });
            c.property("CalcType", &T::CalcType, &T::SetCalcType)
                .names(enumerationNames("TppVarEventType"))
                .withDefault(veTraversal);
            c.property("DataType", &T::DataType, &T::SetDataType)
                .names(enumerationNames("TppDataType"))
                .withDefault(dtString);
            c.property("LookAhead", &T::LookAhead, &T::SetLookAhead).withDefault(false);
            c.event("OldOnCalc", &T::OldOnCalc);
            c.event("OnCalc", &T::OnCalc);
            c.event("OnFormat", &T::OnFormat);
            c.event("OnReset", &T::OnReset);
            c.reference("ResetComponent", &T::ResetComponent, &T::SetResetComponent)
                .storedWhen([](const T& v) {
                    return v.resetType_ == veDataPipelineTraversal || isGroupKind(v.resetType_);
                });
            c.property("ResetType", &T::ResetType, &T::SetResetType)
                .names(enumerationNames("TppVarEventType"))
                .withDefault(veReportEnd);
            // The pipelines of the traversal kinds by name, for layouts that
            // hold the pipeline outside themselves.
            c.defined(
                 "CalcDataPipelineName", PropertyKind::String,
                 [](const T& v) {
                     // Reading gives an empty name when the component is not a pipeline; writing
                     // only records the name, and Loaded looks it up once the owner's components
                     // exist.
                     auto* pipeline = dynamic_cast<TppDataPipeline*>(v.calcComponent_);
                     return pipeline ? pipeline->Name() : QString();
                 },
                 [](T& v, const QVariant& name) { v.calcPipelineName_.set(name.toString()); })
                .writtenWhen([](const T& v) {
                    // Written only while the pipeline kind is chosen and a pipeline is set.
                    return v.calcType_ == veDataPipelineTraversal &&
                           dynamic_cast<TppDataPipeline*>(v.calcComponent_);
                });
            c.defined(
                 "ResetDataPipelineName", PropertyKind::String,
                 [](const T& v) {
                     auto* pipeline = dynamic_cast<TppDataPipeline*>(v.resetComponent_);
                     return pipeline ? pipeline->Name() : QString();
                 },
                 [](T& v, const QVariant& name) { v.resetPipelineName_.set(name.toString()); })
                .writtenWhen([](const T& v) {
                    return v.resetType_ == veDataPipelineTraversal &&
                           dynamic_cast<TppDataPipeline*>(v.resetComponent_);
                });
        });
    return info;
}

TppVariable::TppVariable(OwnedComponent* owner) : TppCustomVariable(owner) {
    // Registers the kinds of the default types, traversal and report end, before any setter runs.
    bindEvents();
}

TppVariable::~TppVariable() {
    markDestroying();
}

void TppVariable::SetDataType(TppDataType type) {
    // A refused type returns before AdjustBounds and Change, so nothing is marked changed.
    if (type < dtBoolean || type > dtString)
        return;
    dataType_ = type;
    AdjustBounds();
    Change();
}

void TppVariable::SetCalcType(TppVarEventType type) {
    calcType_ = type;
    // Only the kinds are recomputed here; the component stays, and InitForReport swaps it for the
    // engine or report kinds.
    bindEvents();
    Change();
}

void TppVariable::SetResetType(TppVarEventType type) {
    resetType_ = type;
    bindEvents();
    Change();
}

void TppVariable::bindEvents() {
    calcKind_ = eventKindOf(calcType_);
    resetKind_ = eventKindOf(resetType_);
    // eventKindOf may answer -1, which is passed on as it is.
    AddEventKind(calcKind_);
    AddEventKind(resetKind_);
}

void TppVariable::subscribeTo(TppCommunicator* component) {
    if (component)
        component->SubscribeEvents(this);
}

// The calc and reset components may be one object: it keeps the variable as
// long as either side names it.
void TppVariable::replaceComponent(TppCommunicator*& side, TppCommunicator* other,
                                   TppCommunicator* component) {
    // Naming the same component again neither unsubscribes nor resubscribes.
    if (side == component)
        return;
    // If calc and reset both name group G and calc moves to H, G stays subscribed because reset
    // still names it.
    if (side && side != other)
        side->UnsubscribeEvents(this);
    side = component;
    subscribeTo(component);
}

void TppVariable::SetCalcComponent(TppCommunicator* component) {
    replaceComponent(calcComponent_, resetComponent_, component);
    Change();
}

void TppVariable::SetResetComponent(TppCommunicator* component) {
    replaceComponent(resetComponent_, calcComponent_, component);
    Change();
}

int TppVariable::CalcOrder() const {
    // While loading, the order read from the layout is answered until Loaded applies it; otherwise
    // indexOf gives -1 when the variable is missing from the band's list.
    if (isLoading() && pendingCalcOrder_ >= 0)
        return pendingCalcOrder_;
    return Band() ? int(Band()->Variables().indexOf(const_cast<TppVariable*>(this))) : -1;
}

void TppVariable::SetCalcOrder(int order) {
    // Without a band, or while loading, the order waits in pendingCalcOrder_ for Loaded.
    if (isLoading() || !Band()) {
        pendingCalcOrder_ = order;
        return;
    }
    pendingCalcOrder_ = -1;
    const QList<TppComponent*>& variables = Band()->Variables();
    // Only this variable asks for a place; -1 is left for the others. With five variables, 9 is
    // clamped to 4 and -3 to 0.
    QList<int> orders(variables.size(), -1);
    orders[variables.indexOf(this)] = std::clamp(order, 0, int(variables.size()) - 1);
    Band()->OrderVariables(orders);
    Change();
}

void TppVariable::SetLookAhead(bool value) {
    // Changes while the report prints are ignored.
    if (reportPrinting(*this))
        return;
    lookAhead_.SetEnabled(*this, value);
    Change();
}

QString TppVariable::SubscriberSortKey() const {
    if (!Band())
        return QString();
    // Right-aligned in eight characters, so text order follows numeric order: 3 becomes "       3"
    // and sorts before "      12" because a space sorts below any digit.
    return Band()->SortKey() + QStringLiteral("%1").arg(CalcOrder(), 8);
}

void TppVariable::Loaded() {
    TppCustomVariable::Loaded();
    // A pipeline name from the layout is looked up only when no component reference was read.
    if (!calcComponent_)
        if (TppDataPipeline* pipeline = calcPipelineName_.take(Owner()))
            SetCalcComponent(pipeline);
    if (!resetComponent_)
        if (TppDataPipeline* pipeline = resetPipelineName_.take(Owner()))
            SetResetComponent(pipeline);
    if (pendingCalcOrder_ < 0 || !Band())
        return;
    // Every variable of the band in the order it was read, each with the
    // order it asks for; the band places them once all have theirs.
    QList<int> orders;
    for (TppComponent* component : Band()->Variables()) {
        auto* variable = dynamic_cast<TppVariable*>(component);
        // A variable without a requested order asks for its current index: of three variables
        // where only the second read 0, the list is [0, 0, 2].
        orders << (variable && variable->pendingCalcOrder_ >= 0 ? variable->pendingCalcOrder_
                                                                : int(orders.size()));
    }
    Band()->OrderVariables(orders);
}

void TppVariable::Notify(TppCommunicator* sender, int operation) {
    TppCustomVariable::Notify(sender, operation);
    // Only removals matter; clearing the pointers keeps later events and setters away from the
    // removed component.
    if (operation != ppopRemove)
        return;
    if (sender == calcComponent_)
        calcComponent_ = nullptr;
    if (sender == resetComponent_)
        resetComponent_ = nullptr;
}

// Values --------------------------------------------------------------------

QVariant TppVariable::Value() const {
    // In the designer the user name is shown in place of a value.
    if (isDesigning() && !reportPrinting(*this))
        return UserName();
    return slots_.ValueOf(dataType_);
}

void TppVariable::SetValue(const QVariant& value) {
    store(value);
}

void TppVariable::store(const QVariant& value) {
    // Slots_.Store can throw EConvertError before Change, leaving the slot as it was.
    if (!value.isValid() || value.isNull())
        return;
    slots_.Store(dataType_, value);
    // While printing, values change on every event, so Change is skipped.
    if (!reportPrinting(*this))
        Change();
}

void TppVariable::storeTyped(TppDataType type) {
    dataType_ = type;
    if (!reportPrinting(*this))
        Change();
}

QDateTime TppVariable::AsDateTime() const {
    return dateTimeFromDays(slots_.dateTime);
}

void TppVariable::SetAsBoolean(bool value) {
    slots_.boolean = value;
    storeTyped(dtBoolean);
}

void TppVariable::SetAsChar(QChar value) {
    slots_.character = value.unicode();
    storeTyped(dtChar);
}

void TppVariable::SetAsCurrency(double value) {
    // Goes through Store for the scaling: 1.23456 becomes 12345.6, rounds to 12346 and reads back
    // as 1.2346.
    slots_.Store(dtCurrency, value);
    storeTyped(dtCurrency);
}

void TppVariable::SetAsDateTime(const QDateTime& value) {
    slots_.dateTime = daysFromDateTime(value);
    storeTyped(dtDateTime);
}

void TppVariable::SetAsDate(const QDate& value) {
    // Midnight UTC of the given day, so AsDate reads back the same date.
    SetAsDateTime(QDateTime(value, QTime(0, 0), Qt::UTC));
}

void TppVariable::SetAsTime(const QTime& value) {
    // Pairs the time with the same fixed date toNumber uses for a QTime, so both paths give one
    // days value.
    SetAsDateTime(QDateTime(QDate(1899, 12, 30), value, Qt::UTC));
}

void TppVariable::SetAsDouble(double value) {
    slots_.number = value;
    storeTyped(dtDouble);
}

void TppVariable::SetAsExtended(long double value) {
    slots_.extended = value;
    storeTyped(dtExtended);
}

void TppVariable::SetAsInteger(int value) {
    slots_.integer = value;
    dataType_ = dtInteger;
    if (!reportPrinting(*this))
        Change();
}

void TppVariable::SetAsSingle(float value) {
    slots_.single = value;
    storeTyped(dtSingle);
}

void TppVariable::SetAsString(const QString& value) {
    slots_.string = value;
    storeTyped(dtString);
}

// Generation ----------------------------------------------------------------

TppCommunicator* TppVariable::componentFor(TppVarEventType type, TppCommunicator* chosen) const {
    TppCustomReport* report = reportOf(*this);
    if (raisedByEngine(type))
        return report ? report->Engine() : nullptr;
    if (raisedByReport(type))
        return report;
    // Pipeline and group kinds keep the component the user chose.
    return chosen;
}

void TppVariable::InitForReport() {
    TppCustomVariable::InitForReport();
    bindEvents();
    // Subscribed anew: the place among the subscribers follows CalcOrder,
    // which may have changed since the last run.
    for (TppCommunicator* component : {calcComponent_, resetComponent_})
        if (component)
            component->UnsubscribeEvents(this);
    // Assigned directly instead of through replaceComponent, since both sides were just
    // unsubscribed.
    calcComponent_ = componentFor(calcType_, calcComponent_);
    resetComponent_ = componentFor(resetType_, resetComponent_);
    subscribeTo(calcComponent_);
    subscribeTo(resetComponent_);
    // Each run starts from cleared slots.
    slots_.Clear(nowInDays(*this));
    cacheRewrite_.Forget();
    // A look-ahead variable also subscribes to the engine so that lookAhead_ hears the engine's
    // events.
    if (lookAhead_.Start(*this))
        subscribeTo(engineOf(*this));
}

void TppVariable::EventNotify(TppCommunicator* sender, int kind, TppEventParams* params) {
    TppCustomVariable::EventNotify(sender, kind, params);
    // Reset is tested before calc: when both use the same component and kind, such as page start,
    // the value clears first and that event's computation counts in the new scope.
    if (sender && sender == resetComponent_ && kind == resetKind_)
        ResetValue();
    if (sender && sender == calcComponent_ && kind == calcKind_)
        ComputeValue();
    // The report's values are all known: what pages still await keeps its text.
    lookAhead_.Hear(*this, sender, kind);
}

// The handler of code, then the script handlers, which hear the value as
// their one parameter; a value either changes is stored.
void TppVariable::runHandlers(TppEvent<TppCommunicator*, QVariant&>& handler, bool legacy, int kind) {
    QVariant value = Value();
    if (handler) {
        const QVariant before = value;
        handler(this, value);
        // valueChanged also counts a change of type, so a handler turning int 3 into double 3.0
        // stores.
        if (valueChanged(before, value))
            store(value);
    } else if (legacy) {
        // The older handler sets the value through the accessors itself.
        if (OldOnCalc)
            OldOnCalc(this);
        // Scripts of old layouts hear ciVariableOldCalc without the value parameter.
        BroadcastEvent(this, ciVariableOldCalc);
    }
    // Read again because the code handler may have stored a new value.
    value = Value();
    TppEventParams params{value};
    BroadcastEvent(this, kind, &params);
    // A script that answers nothing or the same value leaves the slot alone.
    if (!params.isEmpty() && valueChanged(value, params.first()))
        store(params.first());
}

void TppVariable::ComputeValue() {
    // Outside printing nothing is computed.
    if (!reportPrinting(*this))
        return;
    runHandlers(OnCalc, true, ciVariableCalc);
    // After the handlers, so the page or column state is rewritten with the computed value.
    rewriteCacheAtEnd(calcType_);
    if (lookAhead_.Storing(*this))
        lookAhead_.Store(GetLookAheadKey(), valueSerial(), Text());
}

void TppVariable::ResetValue() {
    // The flag is set and the slots cleared even outside printing; only the handlers need
    // printing.
    ResetOnCompute = true;
    slots_.Clear(nowInDays(*this));
    if (!reportPrinting(*this))
        return;
    runHandlers(OnReset, false, ciVariableReset);
    rewriteCacheAtEnd(resetType_);
}

void TppVariable::rewriteCacheAtEnd(TppVarEventType type) {
    if (!endsPageOrColumn(type))
        return;
    // Only page and column end types reach here; the current absolute page is handed to
    // cacheRewrite_.
    if (TppCustomReport* report = reportOf(*this))
        cacheRewrite_.Rewrite(*this, report->AbsolutePageNo());
}

// Look-ahead ----------------------------------------------------------------

int TppVariable::valueSerial() const {
    // Counts the calc pipeline's traversals when the calc component is one, otherwise the
    // report's.
    if (auto* pipeline = dynamic_cast<TppDataPipeline*>(calcComponent_))
        return pipeline->TraversalCount();
    return reportTraversalCount(*this);
}

int TppVariable::scopeNumber() const {
    TppCustomReport* report = reportOf(*this);
    // Every value inside one scope gets the same number: page and column kinds use the absolute
    // page, the report kinds form a single scope 0, group kinds use the break number, and a
    // missing pipeline or group gives 0.
    switch (resetType_) {
    case veTraversal:
        return valueSerial();
    case veDataPipelineTraversal: {
        auto* pipeline = dynamic_cast<TppDataPipeline*>(resetComponent_);
        return pipeline ? pipeline->TraversalCount() : 0;
    }
    case vePageStart:
    case vePageEnd:
    case veColumnStart:
    case veColumnEnd:
        return report ? report->AbsolutePageNo() : 0;
    case veReportStart:
    case veReportEnd:
        return 0;
    default: {
        auto* group = dynamic_cast<TppGroup*>(resetComponent_);
        return group ? group->BreakNo() : 0;
    }
    }
}

QString TppVariable::GetLookAheadKey() const {
    // The column counts only for the column kinds and only with an engine; otherwise 0 is passed.
    const bool byColumn = resetType_ == veColumnStart || resetType_ == veColumnEnd;
    const TppCustomEngine* engine = engineOf(*this);
    return lookAheadKey(*this, scopeNumber(), byColumn && engine ? engine->Column() : 0);
}

QString TppVariable::GetLookAheadValue(const QString& key) const {
    return lookAhead_.TextFor(key);
}

// Text and drawing ------------------------------------------------------------

QString TppVariable::RawText() const {
    if (isDesigning() && !reportPrinting(*this))
        return UserName();
    const QVariant value = slots_.ValueOf(dataType_);
    // When a code handler or a script forms the text, the value is formatted without a format;
    // they still receive DisplayFormat below.
    const QString format = OnFormat || FormatHeard() ? QString() : DisplayFormat();
    QString text;
    try {
        text = FormatValue(format, dataType_, value, localeSettingsOf(*this));
    } catch (const EConvertError&) {
        text = value.toString();
    }
    // The code handler and then the scripts may rewrite the text in place.
    OnFormat(const_cast<TppVariable*>(this), DisplayFormat(), dataType_, value, text);
    BroadcastFormat(DisplayFormat(), dataType_, value, text);
    return text;
}

QVariant TppVariable::FormattedValue() const {
    // No value outside printing, or when a handler or script forms the text.
    if (!reportPrinting(*this) || OnFormat || FormatHeard())
        return {};
    return slots_.ValueOf(dataType_);
}

const ClassInfo* TppVariable::CommandClass() const {
    return &TppDrawVariable::staticClassInfo();
}

void TppVariable::PropertiesToDrawCommand(TppDrawCommand& command) {
    TppCustomVariable::PropertiesToDrawCommand(command);
    if (lookAhead_.Kept())
        lookAhead_.Draw(*this, command, GetLookAheadKey());
}

// The page state --------------------------------------------------------------

void TppVariable::CacheFields(CacheRecord& record) {
    TppCustomVariable::CacheFields(record);
    // The string slot is left out of the record; pageTexts_ keeps it per page instead.
    record.field(ResetOnCompute);
    slots_.CacheFields(record);
}

void TppVariable::SaveToCache(int page) {
    TppCustomVariable::SaveToCache(page);
    // The text is saved per page beside the record.
    pageTexts_.Save(*this, page, slots_.string);
    cacheRewrite_.Saved(page);
}

void TppVariable::LoadFromCache(int page) {
    TppCustomVariable::LoadFromCache(page);
    pageTexts_.Load(*this, page, slots_.string);
}

void TppVariable::PagesDiscarded(int page) {
    TppCustomVariable::PagesDiscarded(page);
    // Discarded pages drop their texts too.
    pageTexts_.Discard(*this, page);
}
