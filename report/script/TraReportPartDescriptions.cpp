// The report's parts beyond bands, texts and pipelines: printer setup,
// stretching components, memos, images, graphics, variables, rich text,
// barcodes, templates, pages and their draw commands.

#include "CalculationSupport.h"
#include "DateTimeDays.h"
#include "TppColumnFooterBand.h"
#include "TppCustomGraphic.h"
#include "TppCustomImage.h"
#include "TppCustomMemo.h"
#include "TppCustomReport.h"
#include "TppCustomRichText.h"
#include "TppCustomText.h"
#include "TppDBCalc.h"
#include "TppDBImage.h"
#include "TppDBMemo.h"
#include "TppDBRichText.h"
#include "TppDBText.h"
#include "TppDataPipeline.h"
#include "TppDrawCommand.h"
#include "TppDrawText.h"
#include "TppEventKind.h"
#include "TppFooterBand.h"
#include "TppLine.h"
#include "TppOutlineNode.h"
#include "TppPage.h"
#include "TppPageBand.h"
#include "TppPrinter.h"
#include "TppPrinterSetup.h"
#include "TppProducer.h"
#include "TppReportBand.h"
#include "TppReportTemplate.h"
#include "TppShape.h"
#include "TppStretchable.h"
#include "TppSystemVariable.h"
#include "TppTemplateDBSettings.h"
#include "TppVariable.h"
#include "TraCodeModule.h"
#include "TraDescribe.h"
#include "TraEnumerations.h"
#include "TraEventValues.h"
#include "TraScriptObjects.h"

namespace TraDescribe {

namespace {

// An unknown enumeration name gives type index -1.
TraValue enumValue(const char* type, int ordinal) {
    TraValue value;
    value.setEnum(TraEnumerations::findType(type).value_or(-1), ordinal);
    return value;
}

// Wraps a day count as a value of the given date type: daDateTime, daDate or daTime.
TraValue dateValue(TraDataType type, double days) {
    TraValue value;
    value.setDateValue(type, days);
    return value;
}

// The getter's result is cast to int as the ordinal. The enumeration name is passed on as
// typeName, so the record's enumType comes from it.
template <class T, class Get> TraMember readOnlyEnum(const char* name, const char* type, Get get) {
    return readOnly<T>(
        name, daEnum, [type, get](T& object) { return enumValue(type, int(get(object))); }, type);
}

// The printer setup's sizes are in its report's units.
TraMember setupSize(const char* name, float (TppPrinterSetup::*get)() const) {
    // Read-only, and read through a member-function pointer, so each size needs only its getter.
    return readOnly<TppPrinterSetup>(name, daSingle,
                                     [get](TppPrinterSetup& s) { return singleValue((s.*get)()); });
}

// Loading a report's template frees the report's objects, its code module
// among them: not while the report prints, and never from the report's own
// scripts, which would free the program that runs.
void refuseReplacingARunningReport(TppTemplate& t) {
    // Only report templates are checked; any other template loads without this test.
    auto* reportTemplate = dynamic_cast<TppReportTemplate*>(&t);
    if (!reportTemplate)
        return;
    const TppCustomReport& report = reportTemplate->Report();
    // Any code module found for the report refuses the load, whichever script calls it. The throw
    // comes before anything is changed.
    if (report.Printing() || TppReportModule::Find(report, TraCodeModule::staticClassInfo()))
        throw TraRunError(
            QStringLiteral("A report's template cannot be loaded while the report prints or by its scripts"));
}

// The page the setup's paper and margins make, as a copy read afresh each
// time: the setup derives it from its own settings, which scripts change.
TraMember pageDefMember() {
    // Typed as a TppPageDef object. Reads go through heldValue, since held is set.
    TraMember member{"PageDef", Kind::Property, daClass, "TppPageDef"};
    // The owner is the producer only when this setup is that producer's own PrinterSetup.
    // Otherwise it is null, and heldValue fails the read.
    member.heldBy = [](Persistent& object) -> TppCommunicator* {
        auto* setup = dynamic_cast<TppPrinterSetup*>(&object);
        auto* producer = setup ? dynamic_cast<TppProducer*>(setup->Owner()) : nullptr;
        return producer && &producer->PrinterSetup() == setup ? producer : nullptr;
    };
    // An empty page definition, made once for the owner and kept by the scripts' module.
    member.held = [](TppCommunicator&) -> std::unique_ptr<Persistent> {
        return std::make_unique<TppPageDef>();
    };
    // Overwrites the kept copy on every read. Changes a script makes to the copy are lost at the
    // next read and never reach the setup.
    member.refresh = [](Persistent& held, TppCommunicator& owner) {
        dynamic_cast<TppPageDef&>(held) = dynamic_cast<TppProducer&>(owner).PrinterSetup().PageDef();
    };
    return member;
}

void describePrinterSetup() {
    describe("TppPrinter", &TppPrinter::staticClassInfo(), described("TObject"),
             {readOnly<TppPrinter>("PrinterName", daString,
                                   [](TppPrinter& p) { return stringValue(p.PrinterName()); })});
    // Only Active and Units can be written. Units goes through the TppUnitType ordinal. The three
    // name lists read as line text in a String.
    describe(
        "TppPrinterSetup", &TppPrinterSetup::staticClassInfo(), described("TPersistent"),
        {pageDefMember(),
         readWrite<TppPrinterSetup>(
             "Active", daBoolean, [](TppPrinterSetup& s) { return booleanValue(s.Active()); },
             [](TppPrinterSetup& s, const TraValue& v) { s.SetActive(v.boolean()); }),
         readOnly<TppPrinterSetup>("BinNames", daString,
                                   [](TppPrinterSetup& s) { return linesValue(s.BinNames()); }),
         readOnly<TppPrinterSetup>("PaperNames", daString,
                                   [](TppPrinterSetup& s) { return linesValue(s.PaperNames()); }),
         readOnly<TppPrinterSetup>("PrinterNames", daString,
                                   [](TppPrinterSetup& s) { return linesValue(s.PrinterNames()); }),
         readOnly<TppPrinterSetup>("PrinterDescription", daString,
                                   [](TppPrinterSetup& s) { return stringValue(s.PrinterDescription()); }),
         // What the printer is, as the setup knows it; its details stay with the printer.
         readOnly<TppPrinterSetup>("PrinterInfo", daString,
                                   [](TppPrinterSetup& s) { return stringValue(s.PrinterDescription()); }),
         setupSize("PrintableWidth", &TppPrinterSetup::PrintableWidth),
         setupSize("PrintableHeight", &TppPrinterSetup::PrintableHeight),
         readWrite<TppPrinterSetup>(
             "Units", daEnum, [](TppPrinterSetup& s) { return enumValue("TppUnitType", s.Units()); },
             [](TppPrinterSetup& s, const TraValue& v) { s.SetUnits(TppUnitType(v.ordinal())); },
             "TppUnitType")});
}

void describeComponents() {
    const TraRTTI* component = described("TppComponent");
    // The position and generation fields are read-only. The three mm offsets are integers that
    // scripts may write.
    describe(
        "TppStretchable", &TppStretchable::staticClassInfo(), component,
        {readOnly<TppStretchable>("CurrentPosition", daInteger,
                                  [](TppStretchable& s) { return integerValue(s.CurrentPosition); }),
         readOnly<TppStretchable>("PageBottom", daInteger,
                                  [](TppStretchable& s) { return integerValue(s.PageBottom); }),
         readOnly<TppStretchable>("PartialGeneration", daBoolean,
                                  [](TppStretchable& s) { return booleanValue(s.PartialGeneration); }),
         readOnly<TppStretchable>("PartialAdjustment", daInteger,
                                  [](TppStretchable& s) { return integerValue(s.PartialAdjustment); }),
         readOnly<TppStretchable>("KeptTogether", daBoolean,
                                  [](TppStretchable& s) { return booleanValue(s.KeptTogether); }),
         readOnly<TppStretchable>("ShifterCount", daInteger,
                                  [](TppStretchable& s) { return integerValue(s.ShifterCount()); }),
         readWrite<TppStretchable>(
             "mmBottomOffset", daInteger, [](TppStretchable& s) { return integerValue(s.mmBottomOffset()); },
             [](TppStretchable& s, const TraValue& v) { s.SetmmBottomOffset(v.integer()); }),
         readWrite<TppStretchable>(
             "mmOverFlowOffset", daInteger,
             [](TppStretchable& s) { return integerValue(s.mmOverFlowOffset()); },
             [](TppStretchable& s, const TraValue& v) { s.SetmmOverFlowOffset(v.integer()); }),
         readWrite<TppStretchable>(
             "mmStopPosition", daInteger, [](TppStretchable& s) { return integerValue(s.mmStopPosition()); },
             [](TppStretchable& s, const TraValue& v) { s.SetmmStopPosition(v.integer()); })});
    // Lines and TabStopPositions are bound with setters. PrintLines has no setter, so it stays
    // read-only. spLeading converts the mm leading into vertical screen pixels. The stream members
    // are appended after these.
    const TraRTTI* memo = describe(
        "TppCustomMemo", &TppCustomMemo::staticClassInfo(), described("TppStretchable"),
        joined({readOnly<TppCustomMemo>("Text", daString,
                                        [](TppCustomMemo& m) { return stringValue(m.MemoText()); }),
                boundLines<TppCustomMemo>(
                    "Lines", [](TppCustomMemo& m) { return m.Lines(); },
                    [](TppCustomMemo& m, const QStringList& lines) { m.SetLines(lines); }),
                boundLines<TppCustomMemo>("PrintLines", [](TppCustomMemo& m) { return m.PrintLines; }),
                boundLines<TppCustomMemo>(
                    "TabStopPositions", [](TppCustomMemo& m) { return m.TabStopPositions(); },
                    [](TppCustomMemo& m, const QStringList& stops) { m.SetTabStopPositions(stops); }),
                readOnly<TppCustomMemo>(
                    "spLeading", daInteger,
                    [](TppCustomMemo& m) { return screenPixels(m.mmLeading(), Axis::Vertical); })},
               memoStreamMembers()));
    // Lines is passed with isVar set, so a handler's assignment to it is copied back to the
    // caller.
    describe("TppDBMemo", &TppDBMemo::staticClassInfo(), memo,
             {event("OnGetMemo", ciDBMemoGetMemo, {{"Lines", daString, nullptr, -1, false, true}})});

    const TraRTTI* customText = described("TppCustomText");
    // A text with no pipeline reads an empty QVariant, converted like any other field value.
    describe("TppDBText", &TppDBText::staticClassInfo(), customText,
             joined({readOnly<TppDBText>("FieldValue", daVariant,
                                         [](TppDBText& t) {
                                             TppDataPipeline* pipeline = t.DataPipeline();
                                             return variantToScriptValue(
                                                 pipeline ? pipeline->GetFieldValue(t.DataField())
                                                          : QVariant());
                                         })},
                    dbTextRunMembers()));
    // Derives from the TppDBText description made just above, not from TppCustomText.
    describe("TppDBCalc", &TppDBCalc::staticClassInfo(), described("TppDBText"),
             {event("OnCalc", ciVariableCalc),
              readOnly<TppDBCalc>("Value", daDouble, [](TppDBCalc& c) { return doubleValue(c.Value()); }),
              readOnly<TppDBCalc>("Divisor", daDouble, [](TppDBCalc& c) { return doubleValue(c.Divisor()); }),
              method<TppDBCalc>("Clear", {}, daUnknown, [](TppDBCalc& c, TraCallFrame&) { c.Clear(); }),
              method<TppDBCalc>(
                  "GetLookAheadKey", {}, daString,
                  [](TppDBCalc& c, TraCallFrame& f) { f.result = stringValue(c.GetLookAheadKey()); }),
              method<TppDBCalc>("GetLookAheadValue", {{"aLookAheadKey", daString}}, daString,
                                [](TppDBCalc& c, TraCallFrame& f) {
                                    // The key argument is converted to text, whatever script type
                                    // it has.
                                    f.result = stringValue(c.GetLookAheadValue(textOf(f.args[0])));
                                })});
    // AsCurrency is typed daDouble. Its setter and AsDouble's both take the value's real number,
    // narrowed to double.
    describe(
        "TppVariable", &TppVariable::staticClassInfo(), customText,
        {event("OnCalc", ciVariableCalc, {kVarValue}), event("OnReset", ciVariableReset, {kVarValue}),
         event("OldOnCalc", ciVariableOldCalc),
         readWrite<TppVariable>(
             "Value", daVariant, [](TppVariable& v) { return variantToScriptValue(v.Value()); },
             [](TppVariable& v, const TraValue& value) {
                 // Converted under the standard environment, not the calling script's own.
                 v.SetValue(scriptValueToVariant(value, TraEnvironment::standard()));
             }),
         readWrite<TppVariable>(
             "AsBoolean", daBoolean, [](TppVariable& v) { return booleanValue(v.AsBoolean()); },
             [](TppVariable& v, const TraValue& x) { v.SetAsBoolean(x.boolean()); }),
         readWrite<TppVariable>(
             "AsInteger", daInteger, [](TppVariable& v) { return integerValue(v.AsInteger()); },
             [](TppVariable& v, const TraValue& x) { v.SetAsInteger(x.integer()); }),
         readWrite<TppVariable>(
             "AsSingle", daSingle, [](TppVariable& v) { return singleValue(v.AsSingle()); },
             [](TppVariable& v, const TraValue& x) { v.SetAsSingle(x.single()); }),
         readWrite<TppVariable>(
             "AsDouble", daDouble, [](TppVariable& v) { return doubleValue(v.AsDouble()); },
             [](TppVariable& v, const TraValue& x) { v.SetAsDouble(double(x.real())); }),
         readWrite<TppVariable>(
             "AsExtended", daExtended, [](TppVariable& v) { return TraValue::ofExtended(v.AsExtended()); },
             [](TppVariable& v, const TraValue& x) { v.SetAsExtended(x.extended()); }),
         readWrite<TppVariable>(
             "AsCurrency", daDouble, [](TppVariable& v) { return doubleValue(v.AsCurrency()); },
             [](TppVariable& v, const TraValue& x) { v.SetAsCurrency(double(x.real())); }),
         readWrite<TppVariable>(
             "AsString", daString, [](TppVariable& v) { return stringValue(v.AsString()); },
             [](TppVariable& v, const TraValue& x) { v.SetAsString(textOf(x)); }),
         readWrite<TppVariable>(
             "AsChar", daString, [](TppVariable& v) { return stringValue(QString(v.AsChar())); },
             [](TppVariable& v, const TraValue& x) {
                 // Only the first character is kept: 'xyz' stores 'x', and an empty string stores
                 // a null QChar.
                 const QString text = textOf(x);
                 v.SetAsChar(text.isEmpty() ? QChar() : text.front());
             }),
         readWrite<TppVariable>(
             "AsDateTime", daDateTime,
             [](TppVariable& v) { return dateValue(daDateTime, daysFromDateTime(v.AsDateTime())); },
             [](TppVariable& v, const TraValue& x) { v.SetAsDateTime(dateTimeFromDays(double(x.real()))); }),
         readWrite<TppVariable>(
             "AsDate", daDate,
             [](TppVariable& v) {
                 // The date is taken at midnight UTC, so the day count has no fraction.
                 return dateValue(daDate, daysFromDateTime(QDateTime(v.AsDate(), QTime(0, 0), Qt::UTC)));
             },
             [](TppVariable& v, const TraValue& x) {
                 // Any fraction of a day is dropped: a value of 45000.75 stores only the date of
                 // day 45000.
                 v.SetAsDate(dateTimeFromDays(double(x.real())).date());
             }),
         readWrite<TppVariable>(
             "AsTime", daTime,
             [](TppVariable& v) {
                 // Placing the time on 1899-12-30 leaves the day count as the time's fraction of a
                 // day, assuming daysFromDateTime counts from that date as Delphi's TDateTime
                 // does; for example, 12:00 would read as 0.5.
                 return dateValue(daTime,
                                  daysFromDateTime(QDateTime(QDate(1899, 12, 30), v.AsTime(), Qt::UTC)));
             },
             [](TppVariable& v, const TraValue& x) {
                 // Only the time of day is kept; the whole days of the value are ignored.
                 v.SetAsTime(dateTimeFromDays(double(x.real())).time());
             }),
         readWrite<TppVariable>(
             "CalcOrder", daInteger, [](TppVariable& v) { return integerValue(v.CalcOrder()); },
             [](TppVariable& v, const TraValue& x) { v.SetCalcOrder(x.integer()); }),
         readOnly<TppVariable>(
             "CalcComponent", daClass, [](TppVariable& v) { return objectValue(v.CalcComponent()); },
             "TppCommunicator"),
         readOnly<TppVariable>(
             "ResetComponent", daClass, [](TppVariable& v) { return objectValue(v.ResetComponent()); },
             "TppCommunicator")});
    describe("TppSystemVariable", &TppSystemVariable::staticClassInfo(), customText,
             {readOnlyEnum<TppSystemVariable>("VarType", "TppVarType",
                                              [](TppSystemVariable& v) { return v.VarType(); })});

    const TraRTTI* customComponent = described("TppCustomComponent");
    // Picture is handed out as an object but cannot be replaced. DirectDraw is a writable flag.
    const TraRTTI* image = describe(
        "TppCustomImage", &TppCustomImage::staticClassInfo(), customComponent,
        {readOnly<TppCustomImage>(
             "Picture", daClass, [](TppCustomImage& i) { return objectValue(&i.Picture()); }, "TPicture"),

         readWrite<TppCustomImage>(
             "DirectDraw", daBoolean, [](TppCustomImage& i) { return booleanValue(i.DirectDraw()); },
             [](TppCustomImage& i, const TraValue& v) { i.SetDirectDraw(v.boolean()); })});
    // Picture is an object parameter, not var, so a handler changes that picture rather than
    // replacing it.
    describe("TppDBImage", &TppDBImage::staticClassInfo(), image,
             {event("OnGetPicture", ciDBImageGetPicture, {{"Picture", daClass}})});
    // Brush() returns a const reference. The cast lets scripts reach the brush as an object whose
    // properties they may write.
    const TraRTTI* graphic = describe(
        "TppCustomGraphic", &TppCustomGraphic::staticClassInfo(), customComponent,
        {readOnly<TppCustomGraphic>(
            "Brush", daClass,
            [](TppCustomGraphic& g) { return objectValue(const_cast<TppBrush*>(&g.Brush())); }, "TBrush")});
    // Both are read-only enumerations, read as ordinals of the named types.
    describe(
        "TppLine", &TppLine::staticClassInfo(), graphic,
        {readOnlyEnum<TppLine>("Position", "TppLinePositionType", [](TppLine& l) { return l.Position(); }),
         readOnlyEnum<TppLine>("Style", "TppLineStyleType", [](TppLine& l) { return l.Style(); })});
    describe("TppShape", &TppShape::staticClassInfo(), graphic,
             {readOnlyEnum<TppShape>("Shape", "TShapeType", [](TppShape& s) { return s.Shape(); })});

    const TraRTTI* richText = describe("TppCustomRichText", &TppCustomRichText::staticClassInfo(),
                                       described("TppStretchable"), richTextMembers());
    // No members of its own: every lookup passes to the rich-text description.
    describe("TppDBRichText", &TppDBRichText::staticClassInfo(), richText, {});

    // Barcodes live above the scripts; their members are all published.
    describe("TppBarCode", nullptr, customComponent, {});
}

// What a node-create handler sees of an outline entry: its place in the
// tree, and the published Caption, NodeType and PageReference it may change.
void describeOutlineNodes(const TraRTTI* relative) {
    // Wraps a node pointer, nil included, as an object value.
    const auto node = [](TppTreeNode* n) { return objectValue(n); };
    // ChildNodes is indexed by position, with ChildNodeCount as its bound. Every navigation method
    // answers nil when the node it returns is null.
    const TraRTTI* treeNode = describe(
        "TppTreeNode", &TppTreeNode::staticClassInfo(), relative,
        {indexed<TppTreeNode>(
             "ChildNodes", "TppTreeNode", [](TppTreeNode& n) { return n.ChildNodeCount(); },
             [](TppTreeNode& n, int i) { return n.ChildNodes(i); }),
         readOnly<TppTreeNode>("ChildNodeCount", daInteger,
                               [](TppTreeNode& n) { return integerValue(n.ChildNodeCount()); }),
         readOnly<TppTreeNode>("AbsoluteChildNodeCount", daInteger,
                               [](TppTreeNode& n) { return integerValue(n.AbsoluteChildNodeCount()); }),
         readOnly<TppTreeNode>("Level", daInteger, [](TppTreeNode& n) { return integerValue(n.Level()); }),
         readOnly<TppTreeNode>(
             "ParentNode", daClass, [node](TppTreeNode& n) { return node(n.ParentNode()); }, "TppTreeNode"),
         method<TppTreeNode>(
             "GetFirstChild", {}, daClass,
             [node](TppTreeNode& n, TraCallFrame& f) { f.result = node(n.GetFirstChild()); }, "TppTreeNode"),
         method<TppTreeNode>(
             "GetLastChild", {}, daClass,
             [node](TppTreeNode& n, TraCallFrame& f) { f.result = node(n.GetLastChild()); }, "TppTreeNode"),
         method<TppTreeNode>(
             "GetLastChildDescendent", {}, daClass,
             [node](TppTreeNode& n, TraCallFrame& f) { f.result = node(n.GetLastChildDescendent()); },
             "TppTreeNode"),
         // A copy under NewParent, which frees it; one without a parent is the script's own.
         method<TppTreeNode>(
             "CloneNode", {{"NewParent", daClass, &TppTreeNode::staticClassInfo()}, {"Recurse", daBoolean}},
             daClass,
             [node](TppTreeNode& n, TraCallFrame& f) {
                 // A nil NewParent, or an object that is not a tree node, gives a null parent.
                 auto* parent = dynamic_cast<TppTreeNode*>(f.args[0].object());
                 TraScriptObjects* objects = f.environment ? f.environment->objects : nullptr;
                 // Without a parent, only the module's object store can own the clone. With
                 // neither, nothing can free it, so the call is refused before cloning.
                 if (!parent && !objects)
                     throw TraRunError(
                         QStringLiteral("Objects can be created only by the scripts of a report"));
                 // The unique_ptr owns the clone until ownership passes to the parent or to the
                 // module.
                 std::unique_ptr<TppTreeNode> clone(n.CloneNode(parent, f.args[1].boolean()));
                 if (parent) {
                     if (objects)
                         objects->madeForOwner();
                     // The parent now frees the clone. madeForOwner tells the module, when there
                     // is one.
                     f.result = node(clone.release());
                 } else {
                     // The module adopts the clone, and the result is the value it hands back.
                     f.result = objects->adopt(std::move(clone));
                 }
             },
             "TppTreeNode"),
         method<TppTreeNode>(
             "GetNextSibling", {}, daClass,
             [node](TppTreeNode& n, TraCallFrame& f) { f.result = node(n.GetNextSibling()); }, "TppTreeNode"),
         method<TppTreeNode>(
             "GetPreviousSibling", {}, daClass,
             [node](TppTreeNode& n, TraCallFrame& f) { f.result = node(n.GetPreviousSibling()); },
             "TppTreeNode"),
         method<TppTreeNode>(
             "GetNext", {}, daClass,
             [node](TppTreeNode& n, TraCallFrame& f) { f.result = node(n.GetNext()); }, "TppTreeNode"),
         method<TppTreeNode>(
             "GetPrevious", {}, daClass,
             [node](TppTreeNode& n, TraCallFrame& f) { f.result = node(n.GetPrevious()); }, "TppTreeNode")});
    // Outline nodes add nothing to tree nodes.
    describe("TppOutlineNode", &TppOutlineNode::staticClassInfo(), treeNode, {});
}

void describePages() {
    // TppRelative is the common parent of draw commands, pages and tree nodes.
    const TraRTTI* relative = described("TppRelative");
    const TraRTTI* drawCommand =
        describe("TppDrawCommand", &TppDrawCommand::staticClassInfo(), relative,
                 {readOnly<TppDrawCommand>(
                      "Page", daClass, [](TppDrawCommand& c) { return objectValue(c.Page()); }, "TppPage"),
                  readWrite<TppDrawCommand>(
                      "Clickable", daBoolean, [](TppDrawCommand& c) { return booleanValue(c.Clickable()); },
                      [](TppDrawCommand& c, const TraValue& v) { c.SetClickable(v.boolean()); }),
                  readWrite<TppDrawCommand>(
                      "RedrawPage", daBoolean, [](TppDrawCommand& c) { return booleanValue(c.RedrawPage); },
                      [](TppDrawCommand& c, const TraValue& v) { c.RedrawPage = v.boolean(); })});
    describe("TppDrawText", &TppDrawText::staticClassInfo(), drawCommand, {});
    describe(
        "TppPage", &TppPage::staticClassInfo(), relative,
        {method<TppPage>("RemoveDrawCommand", {{"aDrawCommand", daClass, &TppDrawCommand::staticClassInfo()}},
                         daUnknown, [](TppPage& p, TraCallFrame& f) {
                             // Only a draw command that belongs to this page is removed. Nil,
                             // other objects and commands of other pages are ignored without
                             // error.
                             auto* command = dynamic_cast<TppDrawCommand*>(f.args[0].object());
                             if (command && command->Page() == &p)
                                 p.RemoveDrawCommand(command);
                         })});
    describeOutlineNodes(relative);
    const TraRTTI* band = described("TppBand");
    // Footer bands sit under page bands, while column footers sit directly under TppBand.
    const TraRTTI* pageBand = describe("TppPageBand", &TppPageBand::staticClassInfo(), band, {});
    describe("TppFooterBand", &TppFooterBand::staticClassInfo(), pageBand, {});
    describe("TppColumnFooterBand", &TppColumnFooterBand::staticClassInfo(), band, {});
    // NewPage is the only member report bands add.
    describe("TppReportBand", &TppReportBand::staticClassInfo(), band,
             {readWrite<TppReportBand>(
                 "NewPage", daBoolean, [](TppReportBand& b) { return booleanValue(b.NewPage()); },
                 [](TppReportBand& b, const TraValue& v) { b.SetNewPage(v.boolean()); })});
}

void describeTemplates() {
    const TraRTTI* tPersistent = described("TPersistent");
    describe("TppTemplateDBSettings", &TppTemplateDBSettings::staticClassInfo(), tPersistent,
             {readOnly<TppTemplateDBSettings>(
                  "DataPipeline", daClass,
                  [](TppTemplateDBSettings& s) { return objectValue(s.DataPipeline()); }, "TppDataPipeline"),
              readWrite<TppTemplateDBSettings>(
                  "NameField", daString, [](TppTemplateDBSettings& s) { return stringValue(s.NameField()); },
                  [](TppTemplateDBSettings& s, const TraValue& v) { s.SetNameField(textOf(v)); }),
              readWrite<TppTemplateDBSettings>(
                  "TemplateField", daString,
                  [](TppTemplateDBSettings& s) { return stringValue(s.TemplateField()); },
                  [](TppTemplateDBSettings& s, const TraValue& v) { s.SetTemplateField(textOf(v)); })});
    // Format and SaveTo are enumerations written by ordinal. Offset and Owner are read-only.
    const TraRTTI* customTemplate = describe(
        "TppCustomTemplate", &TppCustomTemplate::staticClassInfo(), tPersistent,
        {readOnly<TppCustomTemplate>(
             "DatabaseSettings", daClass,
             [](TppCustomTemplate& t) { return objectValue(&t.DatabaseSettings()); },
             "TppTemplateDBSettings"),
         readWrite<TppCustomTemplate>(
             "Description", daString, [](TppCustomTemplate& t) { return stringValue(t.Description()); },
             [](TppCustomTemplate& t, const TraValue& v) { t.SetDescription(textOf(v)); }),
         readWrite<TppCustomTemplate>(
             "Format", daEnum, [](TppCustomTemplate& t) { return enumValue("TppFormatType", t.Format()); },
             [](TppCustomTemplate& t, const TraValue& v) { t.SetFormat(TppFormatType(v.ordinal())); },
             "TppFormatType"),
         readWrite<TppCustomTemplate>(
             "SaveTo", daEnum, [](TppCustomTemplate& t) { return enumValue("TppSaveToType", t.SaveTo()); },
             [](TppCustomTemplate& t, const TraValue& v) { t.SetSaveTo(TppSaveToType(v.ordinal())); },
             "TppSaveToType"),
         readOnly<TppCustomTemplate>("Offset", daInteger,
                                     [](TppCustomTemplate& t) { return integerValue(t.Offset()); }),
         readOnly<TppCustomTemplate>(
             "Owner", daClass, [](TppCustomTemplate& t) { return objectValue(t.Owner()); }, "TComponent")});
    // Loading replaces the report the script runs in; the file members read
    // and write files and are refused unless the run allows it.
    const TraRTTI* reportTemplate =
        describe("TppTemplate", &TppTemplate::staticClassInfo(), customTemplate,
                 {fileMethod<TppTemplate>("LoadFromFile",
                                          [](TppTemplate& t, TraCallFrame& f) {
                                              // Checked before the file name is set, so a refused
                                              // load leaves the template's FileName as it was.
                                              refuseReplacingARunningReport(t);
                                              t.SetFileName(textOf(f.args[0]));
                                              t.LoadFromFile();
                                          }),
                  fileMethod<TppTemplate>("SaveToFile",
                                          [](TppTemplate& t, TraCallFrame& f) {
                                              // Saving does not replace the report, so no check is
                                              // needed; the path becomes the template's FileName
                                              // before saving.
                                              t.SetFileName(textOf(f.args[0]));
                                              t.SaveToFile();
                                          }),
                  method<TppTemplate>("LoadFromDatabase", {}, daUnknown,
                                      [](TppTemplate& t, TraCallFrame&) {
                                          // A database load also replaces the report, so it gets
                                          // the same check, though it is a plain method rather
                                          // than a file method.
                                          refuseReplacingARunningReport(t);
                                          t.LoadFromDatabase();
                                      }),
                  method<TppTemplate>("SaveToDatabase", {}, daUnknown,
                                      [](TppTemplate& t, TraCallFrame&) { t.SaveToDatabase(); }),
                  readOnly<TppTemplate>("FileExtension", daString,
                                        [](TppTemplate& t) { return stringValue(t.FileExtension()); }),
                  readOnly<TppTemplate>("FileFilter", daString,
                                        [](TppTemplate& t) { return stringValue(t.FileFilter()); }),
                  readOnly<TppTemplate>(
                      "Root", daClass, [](TppTemplate& t) { return objectValue(t.Root()); }, "TComponent"),
                  readOnly<TppTemplate>("ReadOnly", daBoolean,
                                        [](TppTemplate& t) { return booleanValue(t.ReadOnly()); })});
    // Report is read-only and typed TppCustomReport, giving scripts the report the template
    // belongs to.
    describe("TppReportTemplate", &TppReportTemplate::staticClassInfo(), reportTemplate,
             {readOnly<TppReportTemplate>(
                 "Report", daClass, [](TppReportTemplate& t) { return objectValue(&t.Report()); },
                 "TppCustomReport")});
}

} // namespace

// Runs the four groups in this order. Pages, outline nodes and templates look up descriptions by
// name, such as TppRelative, TppBand and TPersistent.
void describeReportParts() {
    describePrinterSetup();
    describeComponents();
    describePages();
    describeTemplates();
}

} // namespace TraDescribe
