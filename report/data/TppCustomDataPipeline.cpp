/*
 * Keeps a pipeline's field descriptions as its child components and its master-detail links in
 * links_, and places a linked detail on the run of source records that match the current master
 * record. Field lookups call EnsureFields first. It builds the children through the virtual field
 * queries while AutoCreateFields is on and the fields are out of date, and creatingFields_ stops
 * those queries from starting another build. Linked positioning compares link values through
 * CompareWithMaster, which caches both sides by record index, and stores each run's first and last
 * record per master record index in rangeIndex_. resetLinkState drops those caches whenever the
 * links change, and linked positioning does nothing until InitializeLinkState sets ready_.
 */
#include "TppCustomDataPipeline.h"

#include "ClassBuilder.h"
#include "ComponentNames.h"
#include "PagewrightErrors.h"
#include "TppField.h"
#include "TppMasterFieldLink.h"

// Built on the first call and shared after that; it chains to the base pipeline's class
// information.
const ClassInfo& TppCustomDataPipeline::staticClassInfo() {
    static const ClassInfo info = describeClass<TppCustomDataPipeline>(
        "TppCustomDataPipeline", &TppDataPipeline::staticClassInfo(), [](auto& c) {
            // The links stream as objects of their own; this shows them as
            // "detail=master" pairs, separated by ";".
            c.readOnly("MasterFieldLinks", [](const TppCustomDataPipeline& p) {
                QStringList pairs;
                // Each pair is the detail field first, in link order, so two links give for
                // example "CUSTNO=CUSTNO;BR=BRANCH".
                for (const TppMasterFieldLink* link : p.links_)
                    pairs << link->DetailFieldName() + u'=' + link->MasterFieldName();
                return pairs.join(u';');
            });
        });
    return info;
}

TppCustomDataPipeline::TppCustomDataPipeline(OwnedComponent* owner) : TppDataPipeline(owner) {
    // Children keep their order, so Fields(index) answers by position in the order the fields were
    // added.
    SetOrderedChildren(true);
}

TppCustomDataPipeline::~TppCustomDataPipeline() {
    // Marked first, so EnsureFields, which checks isDestroying, builds no fields while the links
    // and children go.
    markDestroying();
    // The list is emptied before any link is deleted, so a removal notice that reaches Notify
    // meanwhile finds nothing to remove.
    for (TppMasterFieldLink* link : std::exchange(links_, {}))
        delete link;
}

// Fields ----------------------------------------------------------------------

void TppCustomDataPipeline::SetAutoCreateFields(bool value) {
    autoCreateFields_ = value;
    // Marked out of date even when switched off, so switching it back on rebuilds the fields.
    fieldsOutOfDate_ = true;
    if (value)
        EnsureFields();
}

void TppCustomDataPipeline::EnsureFields() {
    // No build runs while loading or destroying, and none while a build is running: createFields
    // asks the field queries, which reach EnsureFields again through findField.
    if (!autoCreateFields_ || !fieldsOutOfDate_ || creatingFields_ || isLoading() || isDestroying())
        return;
    createFields();
}

void TppCustomDataPipeline::FreeFields() {
    // Cleared first so CurrentField never points at a deleted field; the loop ends only because
    // each deletion takes its child out of the list.
    currentField_ = nullptr;
    while (ChildCount() > 0)
        delete Child(ChildCount() - 1);
}

void TppCustomDataPipeline::createFields() {
    // Whatever happens while the fields are built, the pipeline leaves the
    // building state: a field type the pipeline refuses must not leave every
    // later notice and lookup suppressed.
    struct CreatingScope {
        bool& flag;
        explicit CreatingScope(bool& f) : flag(f) { flag = true; }
        ~CreatingScope() { flag = false; }
    } scope(creatingFields_);

    FreeFields();
    QStringList names;
    // With no names the pipeline keeps no fields and stays out of date, so the next lookup tries
    // again.
    if (!GetFieldNames(names))
        return;
    try {
        for (const QString& name : names) {
            const TppDataType type = GetFieldDataType(name);
            const int size = GetFieldSize(name);
            TppField* field = addField(name, type, size, GetFieldDisplayWidth(name));
            // Fields of these types hold no comparable value, so nothing is searched or sorted on
            // them.
            const bool opaque = type == dtBLOB || type == dtMemo || type == dtGraphic || type == dtNotKnown;
            field->SetSearchable(!opaque);
            field->SetSortable(!opaque);
        }
    } catch (...) {
        // A refused type, which makes addField throw, leaves no half-built list behind, and
        // fieldsOutOfDate_ stays set for the next attempt.
        FreeFields();
        throw;
    }
    fieldsOutOfDate_ = false;
    // Cleared before DataChange so the notice, and any lookup it triggers, is not suppressed; the
    // scope clears it again on leaving.
    creatingFields_ = false;
    DataChange();
}

int TppCustomDataPipeline::FieldCount() {
    EnsureFields();
    return ChildCount();
}

TppField* TppCustomDataPipeline::Fields(int index) {
    EnsureFields();
    return dynamic_cast<TppField*>(Child(index));
}

TppField* TppCustomDataPipeline::FieldForName(const QString& name) {
    return findField(name, &TppField::FieldName);
}

TppField* TppCustomDataPipeline::FieldForAlias(const QString& alias) {
    return findField(alias, &TppField::FieldAlias);
}

TppField* TppCustomDataPipeline::findField(const QString& text, const QString& (TppField::*key)() const) {
    EnsureFields();
    for (TppRelative* child : children()) {
        auto* field = dynamic_cast<TppField*>(child);
        // The first child whose name or alias matches without regard to case wins, so "custno"
        // finds CUSTNO; it also becomes CurrentField.
        if (field && (field->*key)().compare(text, Qt::CaseInsensitive) == 0)
            return currentField_ = field;
    }
    return nullptr;
}

QString TppCustomDataPipeline::GetFieldAlias(const QString& fieldName) {
    // A closed pipeline that builds its own fields answers with the name itself and does not look
    // up or build any field.
    if (!Active() && autoCreateFields_)
        return fieldName;
    const TppField* field = FieldForName(fieldName);
    return field ? field->FieldAlias() : fieldName;
}

QString TppCustomDataPipeline::GetFieldForAlias(const QString& alias) {
    const TppField* field = FieldForAlias(alias);
    return field ? field->FieldName() : QString();
}

bool TppCustomDataPipeline::GetFieldAliases(QStringList& aliases) {
    aliases.clear();
    const int count = FieldCount();
    for (int i = 0; i < count; ++i)
        if (const TppField* field = Fields(i))
            aliases << field->FieldAlias();
    // True when there is at least one child, even if that child is not a field and added no alias.
    return count > 0;
}

int TppCustomDataPipeline::DefineField(const QString& name, TppDataType type, int length) {
    return addField(name, type, length, length)->Index();
}

TppField* TppCustomDataPipeline::addField(const QString& name, TppDataType type, int length,
                                          int displayWidth) {
    // Checked before anything is created, so a refused type leaves no component behind.
    if (!IsDataTypeSupported(type))
        throw EInvalidPropertyError(QStringLiteral("DataType not supported by ") + className());
    // The field belongs to the pipeline's owner when there is one, otherwise to the pipeline. Its
    // component name is made unique within that owner, starting from the pipeline's name.
    OwnedComponent* owner = Owner() ? Owner() : this;
    auto* field = new TppField(owner);
    field->SetName(UniqueComponentName(owner, Name() + ClassNameWithoutT(*field), field));
    // A new field's alias follows its name.
    field->SetFieldName(name);
    field->SetDataType(type);
    field->SetFieldLength(length);
    field->SetDisplayWidth(displayWidth);
    const bool numeric = type == dtInteger || type == dtDouble || type == dtLongint;
    field->SetAlignment(numeric ? taRightJustify : taLeftJustify);
    // Made a child last, so it joins the field list only after its type, length and alignment are
    // set.
    field->SetParent(this);
    return field;
}

TppDataType TppCustomDataPipeline::GetFieldDataType(const QString& fieldName) {
    const TppField* field = FieldForName(fieldName);
    return field ? field->DataType() : dtNotKnown;
}

int TppCustomDataPipeline::GetFieldDisplayWidth(const QString& fieldName) {
    const TppField* field = FieldForName(fieldName);
    return field ? field->DisplayWidth() : 0;
}

int TppCustomDataPipeline::GetFieldSize(const QString& fieldName) {
    const TppField* field = FieldForName(fieldName);
    return field ? field->FieldLength() : 0;
}

TppFieldAlignment TppCustomDataPipeline::GetFieldAlignment(const QString& fieldName) {
    const TppField* field = FieldForName(fieldName);
    return field ? field->Alignment() : taLeftJustify;
}

bool TppCustomDataPipeline::GetFieldNames(QStringList& names) {
    names.clear();
    EnsureFields();
    for (TppRelative* child : children())
        if (const auto* field = dynamic_cast<TppField*>(child))
            names << field->FieldName();
    return !names.isEmpty();
}

void TppCustomDataPipeline::Notify(TppCommunicator* sender, int operation) {
    TppDataPipeline::Notify(sender, operation);
    if (operation != ppopRemove)
        return;
    // Only removal notices matter. A link that leaves is dropped by its address, and the cached
    // values are reset because they are stored by link position.
    if (links_.removeIf(
            [&](const TppMasterFieldLink* link) { return link == static_cast<const void*>(sender); }) > 0)
        resetLinkState();
}

void TppCustomDataPipeline::RemoveChild(TppRelative* child) {
    // Keeps CurrentField from pointing at a child that is leaving.
    if (child == currentField_)
        currentField_ = nullptr;
    TppDataPipeline::RemoveChild(child);
}

void TppCustomDataPipeline::Loaded() {
    TppDataPipeline::Loaded();
    // Fields read with the pipeline are its fields; they are not rebuilt.
    if (ChildCount() > 0)
        fieldsOutOfDate_ = false;
}

// Links -------------------------------------------------------------------------

void TppCustomDataPipeline::AddLink(TppMasterFieldLink* link) {
    InsertLink(LinkCount(), link);
}

TppMasterFieldLink* TppCustomDataPipeline::AddLink(const QString& masterField, const QString& detailField) {
    auto* link = new TppMasterFieldLink(Owner() ? Owner() : this);
    link->SetMasterFieldName(masterField);
    link->SetDetailFieldName(detailField);
    AddLink(link);
    return link;
}

void TppCustomDataPipeline::InsertLink(int index, TppMasterFieldLink* link) {
    // A null link or one already held is ignored, so no link is ever listed twice.
    if (!link || links_.contains(link))
        return;
    // Out-of-range indexes are clamped: with two links, -5 inserts first and 9 inserts last.
    links_.insert(std::clamp<qsizetype>(index, 0, links_.size()), link);
    LinkTo(link);
    resetLinkState();
    DataChange();
}

void TppCustomDataPipeline::RemoveLink(TppMasterFieldLink* link) {
    if (!links_.removeOne(link))
        return;
    UnlinkFrom(link);
    resetLinkState();
    DataChange();
}

void TppCustomDataPipeline::FreeLinks() {
    // Emptied before deleting, as in the destructor; no DataChange follows.
    for (TppMasterFieldLink* link : std::exchange(links_, {}))
        delete link;
    resetLinkState();
}

QList<TppRelative*> TppCustomDataPipeline::ExtraChildren() const {
    return QList<TppRelative*>(links_.begin(), links_.end());
}

void TppCustomDataPipeline::resetLinkState() {
    // Indexes of -1 never equal a record index, so CompareWithMaster reads both sides again;
    // ready_ stays false until InitializeLinkState runs.
    ready_ = false;
    valuesCreated_ = false;
    detailValuesIndex_ = masterValuesIndex_ = -1;
    detailValues_.clear();
    masterValues_.clear();
    rangeIndex_.clear();
}

void TppCustomDataPipeline::InitializeLinkState() {
    ready_ = false;
    // Only a linked pipeline moves its source to the start and gets one null value slot per link,
    // but every pipeline ends ready.
    if (IsLinked()) {
        if (Active())
            SourceFirst();
        SetRecordIndex(0);
        noMatch_ = false;
        detailValuesIndex_ = masterValuesIndex_ = -1;
        detailValues_ = masterValues_ = QVariantList(links_.size());
        valuesCreated_ = true;
        rangeIndex_.clear();
    }
    ready_ = true;
}

// Comparison ---------------------------------------------------------------------

QVariantList TppCustomDataPipeline::readLinkValues(TppDataPipeline& pipeline, bool master) {
    // Values are null while NoRecords is set; the link must see the record itself.
    const unsigned saved = pipeline.State();
    pipeline.ClearState();
    QVariantList values;
    for (const TppMasterFieldLink* link : links_)
        values << pipeline.GetFieldValue(master ? link->MasterFieldName() : link->DetailFieldName());
    // Restores the saved state, so reading leaves the pipeline's flags as they were.
    pipeline.SetState(saved);
    return values;
}

int TppCustomDataPipeline::computeComparison() const {
    // Link order decides, as in a sort on several keys: the first link whose values differ gives
    // the result. value(i) gives null for a slot not yet read.
    for (int i = 0; i < links_.size(); ++i)
        if (const int result = links_[i]->Compare(detailValues_.value(i), masterValues_.value(i)))
            return result;
    return 0;
}

int TppCustomDataPipeline::CompareWithMaster() {
    TppDataPipeline* master = MasterDataPipeline();
    // Each of these cases counts as a match (0).
    if (!Active() || !master || !master->Active() || !valuesCreated_ || master->RecordIndex() == -1)
        return 0;
    bool reread = false;
    // A side is read again when its record index changed. At index 0 the cache is never relied on,
    // and the values are read every time.
    if (RecordIndex() != detailValuesIndex_ || RecordIndex() == 0) {
        detailValues_ = readLinkValues(*this, false);
        detailValuesIndex_ = RecordIndex();
        reread = true;
    }
    if (master->RecordIndex() != masterValuesIndex_ || master->RecordIndex() == 0) {
        masterValues_ = readLinkValues(*master, true);
        masterValuesIndex_ = master->RecordIndex();
        reread = true;
    }
    // Recomputed only when a side was read; otherwise the last result stands.
    if (reread)
        cachedComparison_ = computeComparison();
    return cachedComparison_;
}

// Linked positioning ---------------------------------------------------------------

void TppCustomDataPipeline::stepQuietly(int n) {
    // SourceMoveBy may move less than asked near either end, so the index follows the steps
    // actually taken, with the sign of n: n = -3 with 2 steps taken lowers it by 2.
    const int moved = std::abs(SourceMoveBy(n));
    SetRecordIndex(RecordIndex() + (n > 0 ? moved : -moved));
}

// Linked positioning walks toward one edge of the master record's run of
// detail records: -1 its first record, +1 its last. First and last, the
// beginning and the end tests, and a step forward or back are each one walk
// in either direction.

bool TppCustomDataPipeline::sourceAtEnd(int toward) const {
    return toward > 0 ? SourceEOF() : SourceBOF();
}

int TppCustomDataPipeline::runEdge(const TppLinkRange& range, int toward) {
    // A negative edge means that edge of the run is not known yet.
    return toward > 0 ? range.end : range.begin;
}

void TppCustomDataPipeline::rememberRunEdge(int key, int toward, int recordIndex) {
    if (toward > 0)
        rangeIndex_.setEnd(key, recordIndex);
    else
        rangeIndex_.setBegin(key, recordIndex);
}

void TppCustomDataPipeline::LinkedFirst() {
    positionAtRunEdge(-1);
}

void TppCustomDataPipeline::LinkedLast() {
    positionAtRunEdge(1);
}

void TppCustomDataPipeline::positionAtRunEdge(int toward) {
    if (!ready_)
        return;
    // IsReady reports false during the walk, until the pipeline stands on its record.
    ready_ = false;
    TppDataPipeline* master = MasterDataPipeline();
    // With the master on no record there is no run to look for, and the detail only gets its
    // no-match state.
    if (!master->HasState(NoRecords)) {
        const int key = master->RecordIndex();
        const TppLinkRange known = rangeIndex_.range(key);
        // A remembered edge is reached in one move, with no comparisons.
        if (runEdge(known, toward) >= 0) {
            stepQuietly(runEdge(known, toward) - RecordIndex());
        } else if (!known.hasNoDetails()) {
            seekRunEdge(toward);
            // A result that still differs after the seek means the run is empty, and that is
            // remembered for this master record.
            if (CompareWithMaster() != 0)
                rangeIndex_.setNoDetails(key);
            else
                rememberRunEdge(key, toward, RecordIndex());
        }
    }
    // Worked out again even after a jump, so the flag matches the record the pipeline now stands
    // on.
    noMatch_ = CompareWithMaster() != 0 || master->HasState(NoRecords);
    if (noMatch_)
        RecomputeState();
    ready_ = true;
    // Listeners hear of a new position only when the detail stands inside the run.
    if (!noMatch_)
        RecordPositionChange();
}

void TppCustomDataPipeline::seekRunEdge(int toward) {
    // Positive while the record lies outside the run beyond the edge sought,
    // 0 inside the run, negative beyond the other edge.
    const auto beyond = [&] { return CompareWithMaster() * toward; };
    // Already beyond the edge sought: walk back toward the run until its edge record, or until the
    // source ends.
    if (beyond() > 0) {
        while (!sourceAtEnd(-toward) && beyond() > 0)
            stepQuietly(-toward);
        return;
    }
    // Inside the run or beyond its other edge: walk out over the edge sought,
    // then back onto the run.
    while (!sourceAtEnd(toward) && beyond() <= 0)
        stepQuietly(toward);
    if (beyond() > 0)
        stepQuietly(-toward);
    // Example for the last record (+1) with comparisons -, -, + from the start: the walk stops on
    // the +, steps back onto the second -, which lies before the run, and so steps forward again.
    // The run is empty, and positionAtRunEdge records no details.
    if (beyond() < 0)
        stepQuietly(toward);
}

int TppCustomDataPipeline::LinkedMoveBy(int n) {
    const int key = MasterDataPipeline()->RecordIndex();
    const int toward = n > 0 ? 1 : -1;
    const auto atEnd = [&] { return toward > 0 ? AtEOF() : AtBOF(); };
    int moved = 0;
    // Moves one record at a time, so the step that reaches an end is seen and its edge remembered.
    for (int i = 0; i < std::abs(n); ++i) {
        if (atEnd())
            break;
        // Forward example: a run that ends at index 4 inside a longer source leaves the pipeline
        // on 5 at its end, so 4 is remembered; at the source's last record, that record itself is
        // the edge.
        moved += RawMoveBy(toward);
        // A pipeline that stops short of its source's end stands one past the run.
        if (atEnd())
            rememberRunEdge(key, toward, sourceAtEnd(toward) ? RecordIndex() : RecordIndex() - toward);
    }
    return moved;
}

bool TppCustomDataPipeline::LinkedBeginTest() {
    return pastRunEdge(-1);
}

bool TppCustomDataPipeline::LinkedEndTest() {
    return pastRunEdge(1);
}

bool TppCustomDataPipeline::pastRunEdge(int toward) {
    // A master on no record leaves the detail past both edges.
    if (MasterDataPipeline()->HasState(NoRecords))
        return true;
    const int edge = runEdge(rangeIndex_.range(MasterDataPipeline()->RecordIndex()), toward);
    if (sourceAtEnd(toward) || noMatch_)
        return true;
    // With a known edge the indexes decide: an end of 4 and an index of 5 give (5 - 4) * 1 > 0,
    // which is past it.
    if (edge >= 0)
        return (RecordIndex() - edge) * toward > 0;
    // Otherwise the record's comparison decides: a positive value times toward means beyond the
    // edge.
    return CompareWithMaster() * toward > 0;
}
