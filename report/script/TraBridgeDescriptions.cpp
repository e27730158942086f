// The classes scripts see, each with the members described by hand: those
// the class registry does not publish (run-time state, methods, indexed
// lists, events with their kinds and parameters). Published properties are
// found through the registry and need no entry here.

#include "TraDescribe.h"

#include "DateTimeDays.h"
#include "OwnedComponent.h"
#include "Persistent.h"
#include "TppBand.h"
#include "TppBandedReport.h"
#include "TppCacheable.h"
#include "TppCommunicator.h"
#include "TppComponent.h"
#include "TppCustomComponent.h"
#include "TppCustomDataPipeline.h"
#include "TppCustomReport.h"
#include "TppCustomText.h"
#include "TppDBPipeline.h"
#include "TppDataPipeline.h"
#include "TppDetailBand.h"
#include "TppDevice.h"
#include "TppDrawCommand.h"
#include "TppEventKind.h"
#include "TppField.h"
#include "TppGroup.h"
#include "TppGroupFooterBand.h"
#include "TppGroupHeaderBand.h"
#include "TppLabel.h"
#include "TppOutlineEventKinds.h"
#include "TppOutlineNode.h"
#include "TppPrintable.h"
#include "TppProducer.h"
#include "TppRelative.h"
#include "TppReport.h"
#include "TppReportModel.h"
#include "TppTreeNode.h"
#include "TraEnumerations.h"
#include "TraEventValues.h"
#include "TraRunError.h"
#include "TraScriptObjects.h"
#include "Units.h"

#include <QMutex>

namespace {

using namespace TraDescribe;

// The data type names of report values as scripts see them.
TraValue fieldValue(TppDataPipeline& pipeline, const QString& name) {
    // GetFieldValue, FieldValues and TppField.Value all convert through this one call, so each
    // gives a script the same value for the same field.
    return variantToScriptValue(pipeline.GetFieldValue(name));
}

// "TStringList.Create", "TppLabel.Create(nil)": an object of the class the
// script names. One without an owner is the script's own, which it may free;
// one with an owner belongs to the owner.
TraMember constructor(const char* name, TraParamList params) {
    // The declared result class is TObject, but the class actually made comes from
    // frame.createClass when the call runs. This one member therefore serves as Create for every
    // class a script names, with or without an Owner argument.
    TraMember member{name, Kind::Constructor, daClass, "TObject", std::move(params)};
    // The receiver is ignored because a constructor has no instance yet.
    member.call = [](Persistent*, TraCallFrame& frame) -> bool {
        const ClassInfo* cls = frame.createClass;
        // A missing class, or one the registry marks as not creatable, raises an error; the
        // message names TObject when no class is known.
        if (!cls || !cls->isCreatable())
            throw TraRunError(QStringLiteral("Scripts cannot create objects of class %1")
                                  .arg(cls ? cls->name() : QStringLiteral("TObject")));
        // Only a first argument that is an OwnedComponent counts as owner; no arguments, nil or
        // any other object leave the new object without one.
        auto* owner = frame.args.empty() ? nullptr : dynamic_cast<OwnedComponent*>(frame.args[0].object());
        // Null when the call has no environment, as outside a report's scripts.
        TraScriptObjects* objects = frame.environment ? frame.environment->objects : nullptr;
        // Holding the new object in a unique_ptr deletes it if the registry check below throws, so
        // a failed creation frees what it made.
        std::unique_ptr<Persistent> created(cls->create(owner));
        auto* component = dynamic_cast<OwnedComponent*>(created.get());
        // Ownership goes to the owner only when the created object really reports it as Owner. A
        // class that is not an OwnedComponent, or one made without taking the owner, falls through
        // to the script's own objects.
        if (owner && component && component->Owner() == owner) {
            // Its owner frees it; it counts against the scripts' object limit all the same.
            if (objects)
                objects->madeForOwner();
            // Releasing the pointer keeps the unique_ptr from deleting what the owner will free.
            frame.result = objectValue(created.release());
            return true;
        }
        // Without the registry nothing would free a script-owned object, so creation fails here
        // and the unique_ptr deletes the object while the error unwinds.
        if (!objects)
            throw TraRunError(QStringLiteral("Objects can be created only by the scripts of a report"));
        // adopt takes ownership and gives back the value the script holds; Free later hands the
        // object back through release.
        frame.result = objects->adopt(std::move(created));
        return true;
    };
    return member;
}

// What "Target.Assign(Source)" copies: the lines of a list; a draw command
// as the page copies it, an outline entry as the outline does; else every property both classes publish,
// nested objects (a font) property by property. Names stay: no two components share one, and a handler bound
// by name would change its object.
void assignPersistent(Persistent& target, Persistent& source, int depth = 0) {
    // Assigning an object to itself returns at once; for two string lists, the clear below would
    // otherwise empty the source before anything was copied.
    if (&target == &source)
        return;
    auto* targetLines = dynamic_cast<TraStrings*>(&target);
    auto* sourceLines = dynamic_cast<TraStrings*>(&source);
    // All of the target's lines are replaced by the source's, in order, each with the object
    // attached to it.
    if (targetLines && sourceLines) {
        sourceLines->pull();
        targetLines->pull();
        targetLines->clear();
        // The target was just cleared, so each line lands at the same index it has in the source.
        for (int i = 0; i < sourceLines->count(); ++i)
            targetLines->add(sourceLines->at(i), sourceLines->objectAt(i));
        targetLines->push();
        return;
    }
    // A draw command or tree node copies through its class's own Assign only when both sides are
    // of that kind. A mixed pair, say a draw command and a label, falls through to the property
    // walk below.
    auto* targetCommand = dynamic_cast<TppDrawCommand*>(&target);
    auto* sourceCommand = dynamic_cast<TppDrawCommand*>(&source);
    if (targetCommand && sourceCommand) {
        targetCommand->Assign(*sourceCommand);
        return;
    }
    auto* targetNode = dynamic_cast<TppTreeNode*>(&target);
    auto* sourceNode = dynamic_cast<TppTreeNode*>(&source);
    if (targetNode && sourceNode) {
        targetNode->Assign(*sourceNode);
        return;
    }
    // Nested objects hold no cycles; the bound is only a guard.
    constexpr int kMostNesting = 8;
    // The walk follows the source's properties and looks each one up by name on the target. Assign
    // between different classes therefore copies only the properties both publish with the same
    // kind.
    for (const PropertyInfo* property : source.classInfo().properties()) {
        if (property->name == u"Name" || property->name == u"UserName")
            continue;
        const PropertyInfo* own = target.classInfo().property(property->name);
        if (!own || own->kind != property->kind)
            continue;
        switch (property->kind) {
        // An object property is copied into the target's existing nested object, property by
        // property, rather than replacing it; a missing getter or a null object on either side
        // skips it.
        case PropertyKind::Object:
            if (Persistent* to = own->object ? own->object(target) : nullptr;
                to && property->object && depth < kMostNesting)
                if (Persistent* from = property->object(source))
                    assignPersistent(*to, *from, depth + 1);
            break;
        // A reference is shared: afterwards the target points at the same object the source does.
        case PropertyKind::Reference:
            if (own->setReference && property->getReference)
                own->setReference(target, property->getReference(source));
            break;
        // Collections and events are left alone, so the target keeps its own items and handlers.
        case PropertyKind::Collection:
        case PropertyKind::Event:
            break;
        default:
            // Plain values pass through get and set; a target property without a setter, or a
            // source one without a getter, is skipped.
            if (own->set && property->get)
                own->set(target, property->get(source));
            break;
        }
    }
}

// Each describe call takes the descriptor its parent's call returned, so the calls run base class
// first, down the class tree from TObject. TObject alone has no class info and no parent.
void describeAll() {
    const TraRTTI* tObject = describe(
        "TObject", nullptr, nullptr,
        {method<Persistent>(
             "ClassName", {}, daString,
             [](Persistent& o, TraCallFrame& f) { f.result = TraValue::ofString(o.className().toLatin1()); }),
         constructor("Create", {}), [] {
             // Report objects belong to their report; only what the script made is its to free.
             TraMember free{"Free", Kind::Method};
             // Free succeeds only for an object the script's registry accepts in release; any
             // other object, and any call without an environment, raises the error.
             free.call = [](Persistent* object, TraCallFrame& frame) -> bool {
                 TraScriptObjects* objects = frame.environment ? frame.environment->objects : nullptr;
                 if (objects && objects->release(object))
                     return true;
                 throw TraRunError(QStringLiteral("Free is allowed only on objects the script created; "
                                                  "report objects belong to their report"));
             };
             return free;
         }()});
    // Assign accepts any persistent object as Source.
    const TraRTTI* tPersistent =
        describe("TPersistent", &Persistent::staticClassInfo(), tObject,
                 {method<Persistent>("Assign", {{"Source", daClass, &Persistent::staticClassInfo()}},
                                     daUnknown, [](Persistent& target, TraCallFrame& f) {
                                         // A nil Source copies nothing.
                                         if (Persistent* source = f.args[0].object())
                                             assignPersistent(target, *source);
                                     })});
    // Name stays read-only for scripts, in keeping with Assign never copying it. This Create
    // declares the Owner argument that the shared constructor reads.
    const TraRTTI* tComponent = describe(
        "TComponent", &OwnedComponent::staticClassInfo(), tPersistent,
        {readOnly<OwnedComponent>(
             "Owner", daClass, [](OwnedComponent& c) { return objectValue(c.Owner()); }, "TComponent"),
         readOnly<OwnedComponent>("Name", daString, [](OwnedComponent& c) { return stringValue(c.Name()); }),
         readWrite<OwnedComponent>(
             "Tag", daInteger, [](OwnedComponent& c) { return integerValue(c.Tag()); },
             [](OwnedComponent& c, const TraValue& v) { c.SetTag(v.integer()); }),
         constructor("Create", {{"Owner", daClass, &OwnedComponent::staticClassInfo()}})});
    // The script's text is read as Latin-1 when stored as UserName.
    const TraRTTI* communicator = describe(
        "TppCommunicator", &TppCommunicator::staticClassInfo(), tComponent,
        {readWrite<TppCommunicator>(
            "UserName", daString, [](TppCommunicator& c) { return stringValue(c.UserName()); },
            [](TppCommunicator& c, const TraValue& v) { c.SetUserName(QString::fromLatin1(v.text())); })});
    const TraRTTI* relative = describe(
        "TppRelative", &TppRelative::staticClassInfo(), communicator,
        {readOnly<TppRelative>("ChildCount", daInteger,
                               [](TppRelative& r) { return integerValue(r.ChildCount()); }),
         readOnly<TppRelative>("AllChildCount", daInteger,
                               [](TppRelative& r) { return integerValue(r.AllChildCount()); }),
         readOnly<TppRelative>("ChildType", daInteger,
                               [](TppRelative& r) { return integerValue(r.ChildType()); }),
         readOnly<TppRelative>("FreeingChildren", daBoolean,
                               [](TppRelative& r) { return booleanValue(r.FreeingChildren()); }),
         readOnly<TppRelative>("OrderedChildren", daBoolean,
                               [](TppRelative& r) { return booleanValue(r.OrderedChildren()); }),
         readOnly<TppRelative>(
             "Parent", daClass, [](TppRelative& r) { return objectValue(r.Parent()); }, "TppRelative"),
         readOnly<TppRelative>("Position", daInteger,
                               [](TppRelative& r) { return integerValue(r.Position()); })});
    // Bands and groups build on this descriptor directly rather than on TppPrintable, so they
    // carry the cache and relative members but none of the printable ones.
    const TraRTTI* cacheable = describe("TppCacheable", &TppCacheable::staticClassInfo(), relative,
                                        joined(cacheableRunMembers(), cacheStreamMembers()));
    // Position and size are offered three ways: Left, Top, Width and Height as singles, the mm
    // values as writable integers, and the sp values read-only, converted from the mm values along
    // their axis. The hand-written members come first, then the run-time members, then the design
    // members.
    const TraRTTI* printable = describe(
        "TppPrintable", &TppPrintable::staticClassInfo(), cacheable,
        joined(
            {event("OnPrint", ciPrintableOnPrint),
             event("OnDrawCommandCreate", ciPrintableDrawCommandCreate, {{"aDrawCommand", daClass}}),
             event("OnDrawCommandClick", ciPrintableDrawCommandClick, {{"aDrawCommand", daClass}}),
             readOnly<TppPrintable>("DrawComponent", daBoolean,
                                    [](TppPrintable& p) { return booleanValue(p.DrawComponent); }),
             readOnly<TppPrintable>("GenerationComplete", daBoolean,
                                    [](TppPrintable& p) { return booleanValue(p.GenerationComplete); }),
             readOnly<TppPrintable>("OutOfSpace", daBoolean,
                                    [](TppPrintable& p) { return booleanValue(p.OutOfSpace); }),
             readOnly<TppPrintable>("OverFlow", daBoolean,
                                    [](TppPrintable& p) { return booleanValue(p.OverFlow); }),
             readOnly<TppPrintable>("SpaceUsed", daInteger,
                                    [](TppPrintable& p) { return integerValue(p.SpaceUsed); }),
             readOnly<TppPrintable>("ZOrder", daInteger,
                                    [](TppPrintable& p) { return integerValue(p.ZOrder); }),
             readWrite<TppPrintable>(
                 "Left", daSingle, [](TppPrintable& p) { return singleValue(p.Left()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetLeft(v.single()); }),
             readWrite<TppPrintable>(
                 "Top", daSingle, [](TppPrintable& p) { return singleValue(p.Top()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetTop(v.single()); }),
             readWrite<TppPrintable>(
                 "Width", daSingle, [](TppPrintable& p) { return singleValue(p.Width()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetWidth(v.single()); }),
             readWrite<TppPrintable>(
                 "Height", daSingle, [](TppPrintable& p) { return singleValue(p.Height()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetHeight(v.single()); }),
             readWrite<TppPrintable>(
                 "mmLeft", daInteger, [](TppPrintable& p) { return integerValue(p.mmLeft()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetmmLeft(v.integer()); }),
             readWrite<TppPrintable>(
                 "mmTop", daInteger, [](TppPrintable& p) { return integerValue(p.mmTop()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetmmTop(v.integer()); }),
             readWrite<TppPrintable>(
                 "mmWidth", daInteger, [](TppPrintable& p) { return integerValue(p.mmWidth()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetmmWidth(v.integer()); }),
             readWrite<TppPrintable>(
                 "mmHeight", daInteger, [](TppPrintable& p) { return integerValue(p.mmHeight()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetmmHeight(v.integer()); }),
             readOnly<TppPrintable>(
                 "spLeft", daInteger,
                 [](TppPrintable& p) { return screenPixels(p.mmLeft(), Axis::Horizontal); }),
             readOnly<TppPrintable>("spTop", daInteger,
                                    [](TppPrintable& p) { return screenPixels(p.mmTop(), Axis::Vertical); }),
             readOnly<TppPrintable>(
                 "spWidth", daInteger,
                 [](TppPrintable& p) { return screenPixels(p.mmWidth(), Axis::Horizontal); }),
             readOnly<TppPrintable>(
                 "spHeight", daInteger,
                 [](TppPrintable& p) { return screenPixels(p.mmHeight(), Axis::Vertical); }),
             readWrite<TppPrintable>(
                 "Visible", daBoolean, [](TppPrintable& p) { return booleanValue(p.Visible()); },
                 [](TppPrintable& p, const TraValue& v) { p.SetVisible(v.boolean()); }),
             readOnly<TppPrintable>(
                 "DataPipeline", daClass, [](TppPrintable& p) { return objectValue(p.DataPipeline()); },
                 "TppDataPipeline"),
             readOnly<TppPrintable>("ReprintOnOverFlow", daBoolean,
                                    [](TppPrintable& p) { return booleanValue(p.ReprintOnOverFlow()); }),
             readOnly<TppPrintable>("ShiftWithParent", daBoolean,
                                    [](TppPrintable& p) { return booleanValue(p.ShiftWithParent()); }),
             readOnly<TppPrintable>("StretchWithParent", daBoolean,
                                    [](TppPrintable& p) { return booleanValue(p.StretchWithParent()); }),
             publishedBelow("Alignment", daEnum, "TAlignment"),
             publishedBelow("AutoSize", daBoolean),
             publishedBelow("Caption", daString),
             publishedBelow("DataField", daString),
             publishedBelow("Description", daString),
             publishedBelow("Font", daClass, "TFont"),
             publishedBelow("LookupPipeline", daClass, "TppDataPipeline"),
             publishedBelow("Text", daString),
             publishedBelow("Units", daEnum, "TppUnitType"),
             publishedBelow("WordWrap", daBoolean)},
            joined(printableRunMembers(), printableDesignMembers())));
    // The script name ParentIndex reads the component's Index; NextSibling comes from
    // componentRunMembers.
    const TraRTTI* component = describe(
        "TppComponent", &TppComponent::staticClassInfo(), printable,
        joined(
            {readOnly<TppComponent>(
                 "Band", daClass, [](TppComponent& c) { return objectValue(c.Band()); }, "TppBand"),
             readOnly<TppComponent>(
                 "Region", daClass, [](TppComponent& c) { return objectValue(c.Region()); }, "TppComponent"),
             readOnly<TppComponent>("BandType", daInteger,
                                    [](TppComponent& c) { return integerValue(c.BandType()); }),
             readOnly<TppComponent>("GroupNo", daInteger,
                                    [](TppComponent& c) { return integerValue(c.GroupNo()); }),
             readOnly<TppComponent>("ParentIndex", daInteger,
                                    [](TppComponent& c) { return integerValue(c.Index()); }),
             readOnly<TppComponent>(
                 "ResetGroup", daClass, [](TppComponent& c) { return objectValue(c.ResetGroup()); },
                 "TppGroup"),
             readOnly<TppComponent>("Text", daString, [](TppComponent& c) { return stringValue(c.Text()); })},
            componentRunMembers()));
    // Has no members of its own; it links TppCustomText and its subclasses to TppComponent's
    // chain.
    const TraRTTI* customComponent =
        describe("TppCustomComponent", &TppCustomComponent::staticClassInfo(), component, {});
    // aDataType is typed by the TppDataType enumeration, or -1 when findType finds none.
    const TraRTTI* customText = describe(
        "TppCustomText", &TppCustomText::staticClassInfo(), customComponent,
        {event("OnGetText", ciTextGetText, {kVarText}),
         event("OnFormat", ciTextFormat,
               {{"aDisplayFormat", daString},
                {"aDataType", daEnum, nullptr, TraEnumerations::findType("TppDataType").value_or(-1)},
                {"aValue", daVariant},
                {"aText", daString, nullptr, -1, false, true}}),
         readOnly<TppCustomText>("Text", daString, [](TppCustomText& t) { return stringValue(t.Text()); })});
    // TppLabel adds nothing but its place under TppCustomText.
    describe("TppLabel", &TppLabel::staticClassInfo(), customText, {});

    // Objects, Variables and Saves are indexed lists whose counts come from the same source as
    // their items, so an index stays within what the item lookup can reach. The band's engine
    // state, such as Generating and LastBand, follows from bandRunMembers.
    const TraRTTI* band = describe(
        "TppBand", &TppBand::staticClassInfo(), cacheable,
        joined(
            {indexed<TppBand>(
                 "Objects", "TppComponent", [](TppBand& b) { return b.ObjectCount(); },
                 [](TppBand& b, int i) { return b.Objects()[i]; }),
             readOnly<TppBand>("ObjectCount", daInteger,
                               [](TppBand& b) { return integerValue(b.ObjectCount()); }),
             readOnly<TppBand>(
                 "Report", daClass, [](TppBand& b) { return objectValue(b.Report()); }, "TppCustomReport"),
             event("AfterPrint", ciBandAfterPrint),
             event("BeforePrint", ciBandBeforePrint),
             event("AfterGenerate", ciBandAfterGenerate),
             event("BeforeGenerate", ciBandBeforeGenerate),
             readWrite<TppBand>(
                 "Height", daSingle, [](TppBand& b) { return singleValue(b.Height()); },
                 [](TppBand& b, const TraValue& v) { b.SetHeight(v.single()); }),
             readWrite<TppBand>(
                 "Visible", daBoolean, [](TppBand& b) { return booleanValue(b.Visible()); },
                 [](TppBand& b, const TraValue& v) { b.SetVisible(v.boolean()); }),
             readOnly<TppBand>("OverFlow", daBoolean, [](TppBand& b) { return booleanValue(b.OverFlow); }),
             readOnly<TppBand>("OutOfSpace", daBoolean,
                               [](TppBand& b) { return booleanValue(b.OutOfSpace); }),
             readOnly<TppBand>("CurrentPosition", daInteger,
                               [](TppBand& b) { return integerValue(b.CurrentPosition); }),
             readOnly<TppBand>("PageBottom", daInteger,
                               [](TppBand& b) { return integerValue(b.PageBottom); }),
             readOnly<TppBand>("SpaceUsed", daInteger, [](TppBand& b) { return integerValue(b.SpaceUsed); }),
             readOnly<TppBand>("PartialGeneration", daBoolean,
                               [](TppBand& b) { return booleanValue(b.PartialGeneration); }),
             readOnly<TppBand>("AllObjectsPrinted", daBoolean,
                               [](TppBand& b) { return booleanValue(b.AllObjectsPrinted); }),
             readOnly<TppBand>("GenerationComplete", daBoolean,
                               [](TppBand& b) { return booleanValue(b.GenerationComplete); }),
             indexed<TppBand>(
                 "Variables", "TppComponent", [](TppBand& b) { return int(b.Variables().size()); },
                 [](TppBand& b, int i) { return b.Variables()[i]; }),
             readOnly<TppBand>("VariableCount", daInteger,
                               [](TppBand& b) { return integerValue(int(b.Variables().size())); }),
             indexed<TppBand>(
                 "Saves", "TppComponent", [](TppBand& b) { return int(b.Saves().size()); },
                 [](TppBand& b, int i) { return b.Saves()[i]; }),
             readOnly<TppBand>("SaveCount", daInteger,
                               [](TppBand& b) { return integerValue(int(b.Saves().size())); }),
             readOnly<TppBand>("Caption", daString, [](TppBand& b) { return stringValue(b.Caption()); }),
             readOnly<TppBand>("CumulativeCurrentPosition", daInteger,
                               [](TppBand& b) { return integerValue(b.CumulativeCurrentPosition); }),
             readOnly<TppBand>("PartialAdjustment", daInteger,
                               [](TppBand& b) { return integerValue(b.PartialAdjustment); }),
             readOnly<TppBand>("spHeight", daInteger,
                               [](TppBand& b) { return screenPixels(b.mmHeight(), Axis::Vertical); }),

             readWrite<TppBand>(
                 "mmHeight", daInteger, [](TppBand& b) { return integerValue(b.mmHeight()); },
                 [](TppBand& b, const TraValue& v) { b.SetmmHeight(v.integer()); }),
             readWrite<TppBand>(
                 "mmBottomOffset", daInteger, [](TppBand& b) { return integerValue(b.mmBottomOffset()); },
                 [](TppBand& b, const TraValue& v) { b.SetmmBottomOffset(v.integer()); }),
             readWrite<TppBand>(
                 "mmPrintPosition", daInteger, [](TppBand& b) { return integerValue(b.mmPrintPosition()); },
                 [](TppBand& b, const TraValue& v) { b.SetmmPrintPosition(v.integer()); }),
             publishedBelow("Units", daEnum, "TppUnitType")},
            bandRunMembers()));
    // The detail band adds its pipeline and, through the run members, BandsPerRecordCount.
    describe("TppDetailBand", &TppDetailBand::staticClassInfo(), band,
             joined({readOnly<TppDetailBand>(
                        "DataPipeline", daClass,
                        [](TppDetailBand& b) { return objectValue(b.DataPipeline()); }, "TppDataPipeline")},
                    detailBandRunMembers()));
    // Header and footer bands both build on this, so each has Group, Generation and Description.
    const TraRTTI* groupBand = describe(
        "TppGroupBand", &TppGroupBand::staticClassInfo(), band,
        joined({readOnly<TppGroupBand>(
                   "Group", daClass, [](TppGroupBand& b) { return objectValue(b.Group()); }, "TppGroup")},
               groupBandRunMembers()));
    // Only the header adds a member, AlreadyPageBreak.
    describe("TppGroupHeaderBand", &TppGroupHeaderBand::staticClassInfo(), groupBand,
             groupHeaderBandRunMembers());
    describe("TppGroupFooterBand", &TppGroupFooterBand::staticClassInfo(), groupBand, {});

    // Groups build on TppCacheable like bands do. CurrentValue, PageNo, PageCount and FirstPage
    // come from groupRunMembers, and OnGetBreakValue passes the break value as its parameter.
    describe(
        "TppGroup", &TppGroup::staticClassInfo(), cacheable,
        joined(
            {readOnly<TppGroup>("BreakNo", daInteger, [](TppGroup& g) { return integerValue(g.BreakNo()); }),
             readOnly<TppGroup>(
                 "HeaderBand", daClass, [](TppGroup& g) { return objectValue(g.HeaderBand()); },
                 "TppGroupHeaderBand"),
             readOnly<TppGroup>(
                 "FooterBand", daClass, [](TppGroup& g) { return objectValue(g.FooterBand()); },
                 "TppGroupFooterBand"),
             readOnly<TppGroup>(
                 "Report", daClass, [](TppGroup& g) { return objectValue(g.Report()); }, "TppCustomReport"),
             readOnly<TppGroup>("GroupNo", daInteger, [](TppGroup& g) { return integerValue(g.GroupNo()); }),
             readOnly<TppGroup>(
                 "BreakComponent", daClass, [](TppGroup& g) { return objectValue(g.BreakComponent()); },
                 "TppComponent"),
             readOnly<TppGroup>("BreakValue", daString,
                                [](TppGroup& g) { return stringValue(g.BreakValue()); }),
             readOnly<TppGroup>("PriorValue", daString,
                                [](TppGroup& g) { return stringValue(g.PriorValue()); }),
             readOnly<TppGroup>("Breaking", daBoolean,
                                [](TppGroup& g) { return booleanValue(g.Breaking()); }),
             readOnly<TppGroup>("FirstPageNo", daInteger,
                                [](TppGroup& g) { return integerValue(g.FirstPageNo()); }),
             readOnly<TppGroup>("LastPageNo", daInteger,
                                [](TppGroup& g) { return integerValue(g.LastPageNo()); }),
             readOnly<TppGroup>("FirstColumn", daInteger,
                                [](TppGroup& g) { return integerValue(g.FirstColumn()); }),
             readOnly<TppGroup>("KeptTogether", daBoolean,
                                [](TppGroup& g) { return booleanValue(g.KeptTogether()); }),
             readOnly<TppGroup>("mmNewPageThreshold", daInteger,
                                [](TppGroup& g) { return integerValue(g.mmNewPageThreshold()); }),
             readOnly<TppGroup>("mmNewColumnThreshold", daInteger,
                                [](TppGroup& g) { return integerValue(g.mmNewColumnThreshold()); }),
             publishedBelow("Units", daEnum, "TppUnitType"),
             event("AfterGroupBreak", ciGroupAfterBreak),
             event("BeforeGroupBreak", ciGroupBeforeBreak),
             event("BeforeHeader", ciGroupBeforeHeader),
             event("BeforeFooter", ciGroupBeforeFooter),
             event("OnGetBreakValue", ciGroupGetBreakValue, {kVarBreakValue})},
            groupRunMembers()));

    // Report models build on TppRelative, and their bands and groups are read either as indexed
    // lists or through GetBand.
    const TraRTTI* reportModel = describe(
        "TppReportModel", &TppReportModel::staticClassInfo(), relative,
        {indexed<TppReportModel>(
             "Bands", "TppBand", [](TppReportModel& r) { return int(r.Bands().size()); },
             [](TppReportModel& r, int i) { return r.Bands()[i]; }),
         readOnly<TppReportModel>("BandCount", daInteger,
                                  [](TppReportModel& r) { return integerValue(int(r.Bands().size())); }),
         indexed<TppReportModel>(
             "Groups", "TppGroup", [](TppReportModel& r) { return int(r.Groups().size()); },
             [](TppReportModel& r, int i) { return r.Groups()[i]; }),
         readOnly<TppReportModel>("GroupCount", daInteger,
                                  [](TppReportModel& r) { return integerValue(int(r.Groups().size())); }),
         readOnly<TppReportModel>(
             "DataPipeline", daClass, [](TppReportModel& r) { return objectValue(r.DataPipeline()); },
             "TppDataPipeline"),
         readOnly<TppReportModel>(
             "MainReport", daClass, [](TppReportModel& r) { return objectValue(r.MainReport()); },
             "TppCustomReport"),
         method<TppReportModel>(
             "GetBand", {{"aBandType", daInteger}, {"aGroupIndex", daInteger}}, daClass,
             [](TppReportModel& r, TraCallFrame& f) {
                 // Both arguments are taken as integers: the band type first, then the group
                 // index.
                 f.result = objectValue(r.GetBand(f.args[0].integer(), f.args[1].integer()));
             },
             "TppBand")});
    // The producer adds the printing events, the dialog and preview hooks, Cancel, and the members
    // from producerMembers.
    const TraRTTI* producer = describe(
        "TppProducer", &TppProducer::staticClassInfo(), reportModel,
        joined(
            {event("BeforePrint", ciProducerPrintingStarted),
             event("AfterPrint", ciProducerPrintingEnded),
             event("OnCancel", ciProducerCancel),
             event("OnCancelDialogCreate", ciProducerCancelDialogCreate),
             event("OnCancelDialogClose", ciProducerCancelDialogClose),
             event("OnPreviewFormCreate", ciProducerPreviewFormCreate),
             event("OnPreviewFormClose", ciProducerPreviewFormClose),
             event("OnPrintDialogCreate", ciProducerPrintDialogCreate),
             event("OnPrintDialogClose", ciProducerPrintDialogClose),
             event("OnSaveText", ciProducerSaveText, {kVarText}),
             readOnly<TppProducer>("Printing", daBoolean,
                                   [](TppProducer& p) { return booleanValue(p.Printing()); }),
             readOnly<TppProducer>("DeviceType", daString,
                                   [](TppProducer& p) { return stringValue(p.DeviceType()); }),

             readOnly<TppProducer>("Producing", daBoolean,
                                   [](TppProducer& p) { return booleanValue(p.Producing()); }),
             readOnly<TppProducer>("CurrentPage", daInteger,
                                   [](TppProducer& p) { return integerValue(p.CurrentPage); }),
             readOnly<TppProducer>("LanguageIndex", daInteger,
                                   [](TppProducer& p) { return integerValue(p.LanguageIndex); }),
             readOnly<TppProducer>("Version", daString,
                                   [](TppProducer& p) { return stringValue(p.Version()); }),
             readOnly<TppProducer>("VersionNo", daInteger,
                                   [](TppProducer& p) { return integerValue(p.VersionNo()); }),
             readOnly<TppProducer>(
                 "PrinterDevice", daClass, [](TppProducer& p) { return objectValue(p.PrinterDevice()); },
                 "TppCommunicator"),
             readOnly<TppProducer>(
                 "FileDevice", daClass, [](TppProducer& p) { return objectValue(p.FileDevice()); },
                 "TppCommunicator"),
             method<TppProducer>("Cancel", {}, daUnknown, [](TppProducer& p, TraCallFrame&) { p.Cancel(); })},
            producerMembers()));
    // Kept in a named vector so that it can be moved into joined together with the run-state and
    // design members.
    std::vector<TraMember> customReportMembers = {
        readOnly<TppCustomReport>("AbsolutePageNo", daInteger,
                                  [](TppCustomReport& r) { return integerValue(r.AbsolutePageNo()); }),
        readOnly<TppCustomReport>("AbsolutePageCount", daInteger,
                                  [](TppCustomReport& r) { return integerValue(r.AbsolutePageCount()); }),
        readOnly<TppCustomReport>("PageNo", daInteger,
                                  [](TppCustomReport& r) { return integerValue(r.PageNo()); }),
        readOnly<TppCustomReport>("PageCount", daInteger,
                                  [](TppCustomReport& r) { return integerValue(r.PageCount()); }),
        event("OnStartPage", ciReportStartPage),
        event("OnEndPage", ciReportEndPage),
        event("OnStartFirstPass", ciReportStartFirstPass),
        event("OnEndFirstPass", ciReportEndFirstPass),
        event("OnStartSecondPass", ciReportStartSecondPass),
        event("OnEndSecondPass", ciReportEndSecondPass),
        event("OnStartColumn", ciReportStartColumn),
        event("OnEndColumn", ciReportEndColumn),
        event("OnNoData", ciReportNoData,
              {{"aDialog", daClass},
               {"aShowDialog", daBoolean, nullptr, -1, false, true},
               {"aDrawCommand", daClass},
               {"aAddDrawCommand", daBoolean, nullptr, -1, false, true}}),
        event("OnPrintingComplete", ciProducerPrintingComplete),

        readOnly<TppCustomReport>("mmColumnWidth", daInteger,
                                  [](TppCustomReport& r) { return integerValue(r.mmColumnWidth()); }),
        readOnly<TppCustomReport>(
            "spColumnWidth", daInteger,
            [](TppCustomReport& r) { return screenPixels(r.mmColumnWidth(), Axis::Horizontal); }),
        boundLines<TppCustomReport>(
            "ColumnPositions", [](TppCustomReport& r) { return r.ColumnPositions; },
            [](TppCustomReport& r, const QStringList& lines) { r.ColumnPositions = lines; }),
        readOnly<TppCustomReport>("Modified", daBoolean,
                                  [](TppCustomReport& r) { return booleanValue(r.Modified()); })};
    // Members are joined in this order: the list above, then describedReportRunState, then
    // customReportDesignMembers.
    const TraRTTI* customReport =
        describe("TppCustomReport", &TppCustomReport::staticClassInfo(), producer,
                 joined(std::move(customReportMembers),
                        joined(describedReportRunState(), customReportDesignMembers())));
    // Every fixed band has two names, such as Title and TitleBand, and both read GetBand with the
    // same band type. Group bands are indexed by group and counted by the number of groups, so
    // GroupHeader[1] is the header band of Groups()[1].
    const TraRTTI* bandedReport = describe(
        "TppBandedReport", &TppBandedReport::staticClassInfo(), customReport,
        {readOnly<TppReportModel>(
             "Title", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btTitle)); }, "TppBand"),
         readOnly<TppReportModel>(
             "Header", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btHeader)); },
             "TppBand"),
         readOnly<TppReportModel>(
             "ColumnHeader", daClass,
             [](TppReportModel& r) { return objectValue(r.GetBand(btColumnHeader)); }, "TppBand"),
         readOnly<TppReportModel>(
             "Detail", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btDetail)); },
             "TppDetailBand"),
         readOnly<TppReportModel>(
             "ColumnFooter", daClass,
             [](TppReportModel& r) { return objectValue(r.GetBand(btColumnFooter)); }, "TppBand"),
         readOnly<TppReportModel>(
             "Footer", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btFooter)); },
             "TppBand"),
         readOnly<TppReportModel>(
             "Summary", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btSummary)); },
             "TppBand"),
         readOnly<TppReportModel>(
             "DetailBand", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btDetail)); },
             "TppDetailBand"),
         readOnly<TppReportModel>(
             "HeaderBand", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btHeader)); },
             "TppBand"),
         readOnly<TppReportModel>(
             "FooterBand", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btFooter)); },
             "TppBand"),
         readOnly<TppReportModel>(
             "TitleBand", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btTitle)); },
             "TppBand"),
         readOnly<TppReportModel>(
             "SummaryBand", daClass, [](TppReportModel& r) { return objectValue(r.GetBand(btSummary)); },
             "TppBand"),

         readOnly<TppReportModel>(
             "ColumnHeaderBand", daClass,
             [](TppReportModel& r) { return objectValue(r.GetBand(btColumnHeader)); }, "TppBand"),
         readOnly<TppReportModel>(
             "ColumnFooterBand", daClass,
             [](TppReportModel& r) { return objectValue(r.GetBand(btColumnFooter)); }, "TppBand"),
         indexed<TppReportModel>(
             "GroupHeader", "TppGroupHeaderBand", [](TppReportModel& r) { return int(r.Groups().size()); },
             [](TppReportModel& r, int i) { return r.Groups()[i]->HeaderBand(); }),
         indexed<TppReportModel>(
             "GroupFooter", "TppGroupFooterBand", [](TppReportModel& r) { return int(r.Groups().size()); },
             [](TppReportModel& r, int i) { return r.Groups()[i]->FooterBand(); }),
         indexed<TppReportModel>(
             "GroupHeaderBand", "TppGroupHeaderBand",
             [](TppReportModel& r) { return int(r.Groups().size()); },
             [](TppReportModel& r, int i) { return r.Groups()[i]->HeaderBand(); }),
         indexed<TppReportModel>(
             "GroupFooterBand", "TppGroupFooterBand",
             [](TppReportModel& r) { return int(r.Groups().size()); },
             [](TppReportModel& r, int i) { return r.Groups()[i]->FooterBand(); })});
    // TppReport's members start from the auto-search and window members; the outline event is
    // added after them.
    std::vector<TraMember> reportMembers = joined(autoSearchReportMembers(), reportWindowMembers());
    // aNode is typed as TppOutlineNode, so a script sees the node's own members.
    reportMembers.push_back(event("OnOutlineNodeCreate", ciReportOutlineNodeCreate,
                                  {{"aNode", daClass, &TppOutlineNode::staticClassInfo()},
                                   {"aAccept", daBoolean, nullptr, -1, false, true}}));
    // TppReport sits under TppBandedReport, so its chain runs through TppCustomReport and
    // TppProducer.
    describe("TppReport", &TppReport::staticClassInfo(), bandedReport, std::move(reportMembers));

    const TraRTTI* pipeline = describe(
        "TppDataPipeline", &TppDataPipeline::staticClassInfo(), relative,
        joined(
            {method<TppDataPipeline>("GetFieldValue", {{"aFieldName", daString}}, daVariant,
                                     [](TppDataPipeline& p, TraCallFrame& f) {
                                         // The field name is read from the script's text as
                                         // Latin-1.
                                         f.result = fieldValue(p, QString::fromLatin1(f.args[0].text()));
                                     }),
             [] {
                 // FieldValues['Name'] reads a field of the current record.
                 TraMember member{
                     "FieldValues", Kind::Indexed, daVariant, nullptr, {{"aFieldName", daString}}};
                 // Built by hand rather than through the helpers, so it casts the receiver itself.
                 // It returns false, leaving the result unset, when the object is not a data
                 // pipeline.
                 member.call = [](Persistent* object, TraCallFrame& f) {
                     auto* p = dynamic_cast<TppDataPipeline*>(object);
                     if (!p)
                         return false;
                     f.result = fieldValue(*p, QString::fromLatin1(f.args[0].text()));
                     return true;
                 };
                 return member;
             }(),
             readOnly<TppDataPipeline>(
                 "FirstRecord", daBoolean,
                 [](TppDataPipeline& p) { return booleanValue(p.HasState(FirstRecord)); }),
             readOnly<TppDataPipeline>(
                 "LastRecord", daBoolean,
                 [](TppDataPipeline& p) { return booleanValue(p.HasState(LastRecord)); }),
             readOnly<TppDataPipeline>(
                 "NoRecords", daBoolean,
                 [](TppDataPipeline& p) { return booleanValue(p.HasState(NoRecords)); }),
             readOnly<TppDataPipeline>("Active", daBoolean,
                                       [](TppDataPipeline& p) { return booleanValue(p.Active()); }),
             readOnly<TppDataPipeline>("DataTraversed", daBoolean,
                                       [](TppDataPipeline& p) { return booleanValue(p.DataTraversed()); }),
             readOnly<TppDataPipeline>("TraversalCount", daInteger,
                                       [](TppDataPipeline& p) { return integerValue(p.TraversalCount()); }),
             readOnly<TppDataPipeline>(
                 "MasterDataPipeline", daClass,
                 [](TppDataPipeline& p) { return objectValue(p.MasterDataPipeline()); }, "TppDataPipeline"),
             event("OnRecordPositionChange", ciPipelineRecordPositionChange),
             event("OnMasterRecordPositionChange", ciPipelineMasterRecordPositionChange),
             event("OnTraversal", ciPipelineTraversal),
             event("OnGotoBookmark", ciPipelineGotoBookmark),
             event("OnDataChange", ciPipelineDataChange),
             event("OnFirst", ciPipelineFirst),
             event("OnNext", ciPipelineNext),
             event("OnPrior", ciPipelinePrior),
             event("OnLast", ciPipelineLast),
             event("OnOpen", ciPipelineOpen),
             event("OnClose", ciPipelineClose)},
            pipelineMembers()));
    // The custom and database pipelines add nothing but their places below TppDataPipeline.
    const TraRTTI* customPipeline =
        describe("TppCustomDataPipeline", &TppCustomDataPipeline::staticClassInfo(), pipeline, {});
    describe("TppDBPipeline", &TppDBPipeline::staticClassInfo(), customPipeline, {});
    // Each reader goes through the field's own pipeline. With no pipeline, AsString is empty,
    // AsDouble is 0, IsNull is true and Value is the conversion of an empty QVariant.
    describe("TppField", &TppField::staticClassInfo(), relative,
             {fieldPictureMember(),
              readOnly<TppField>("AsString", daString,
                                 [](TppField& f) {
                                     TppDataPipeline* p = f.DataPipeline();
                                     return stringValue(p ? p->GetFieldAsString(f.FieldName()) : QString());
                                 }),
              readOnly<TppField>("AsDouble", daDouble,
                                 [](TppField& f) {
                                     TppDataPipeline* p = f.DataPipeline();
                                     TraValue v;
                                     v.setDouble(p ? p->GetFieldAsDouble(f.FieldName()) : 0);
                                     return v;
                                 }),
              readOnly<TppField>("IsNull", daBoolean,
                                 [](TppField& f) {
                                     TppDataPipeline* p = f.DataPipeline();
                                     return booleanValue(!p || p->GetFieldIsNull(f.FieldName()));
                                 }),
              readOnly<TppField>("Value", daVariant,
                                 [](TppField& f) {
                                     TppDataPipeline* p = f.DataPipeline();
                                     return p ? fieldValue(*p, f.FieldName())
                                              : variantToScriptValue(QVariant());
                                 }),
              readOnly<TppField>(
                  "DataPipeline", daClass, [](TppField& f) { return objectValue(f.DataPipeline()); },
                  "TppDataPipeline")});
    describeLists();
    describeStreams();
    describeRichTextAttributes();
    describeGraphics();
    describeReportParts();
    describeSubReports();
    describeAutoSearchField();
}

} // namespace

// The first caller describes every class; later calls find anyDescribed true and return.
void registerScriptBridge() {
    // A function-local static is initialised once even when threads race. Holding the lock through
    // describeAll makes other callers wait until it ends, so none of them sees only part of the
    // classes described.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (!anyDescribed())
        describeAll();
}
