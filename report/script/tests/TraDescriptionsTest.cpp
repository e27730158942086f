/*
 * Checks that the script runtime's class descriptions cover the members scripts may name, and that
 * event members carry the expected event kinds. The first test registers the engine, bar-code and
 * script classes, maps each table class through kFoldedInto, looks it up in TraRTTIClassRegistry
 * and each listed member through TraClassManager::getPropRec, collecting a missing class as its
 * name and a missing member as Class.Member. That list is compared both ways with kNotDescribed: a
 * gap not on the list fails, and so does a listed gap that is now described. The second test
 * compares the eventID of each event's property record with kEventKinds. Each test registers the
 * classes before looking any up.
 */
#include "BarCodeClasses.h"
#include "ScriptedReport.h"
#include "TraRTTI.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every member scripts may name on each class, as the description tables
// list them (TComponent's Tag from the base classes' own members); the
// published ones come from the class registry, the rest from the
// hand-written descriptions.
const struct {
    // Class name as the table gives it; kFoldedInto may swap it for the class actually looked up.
    const char* className;
    // Member names separated by single spaces. An empty string, as for TppDrawText, lists none:
    // splitting it yields only an empty piece, which the test skips.
    const char* members;
} kDescribedMembers[] = {
    {"TObject", "ClassName Create Free"},
    {"TPersistent", "Assign"},
    {"TComponent", "Owner Tag Create"},
    {"TppPrinterSetup", "Active BinNames PaperNames PrinterDescription PrinterNames PrinterInfo PageDef "
                        "PrintableHeight PrintableWidth Units BinName Collation Copies DocumentName Duplex "
                        "MarginBottom MarginLeft MarginRight MarginTop Orientation PaperHeight PaperName "
                        "PaperWidth PrinterName"},
    {"TppCommunicator", "UserName"},
    {"TppRelative", "AllChildCount ChildCount ChildType FreeingChildren OrderedChildren Parent Position"},
    {"TppTreeNode", "ChildNodes Assign CloneNode GetFirstChild GetLastChild GetLastChildDescendent GetNext "
                    "GetNextSibling GetPrevious GetPreviousSibling AbsoluteChildNodeCount ChildNodeCount "
                    "Level ParentNode"},
    {"TppAutoSearchField", "DisableCriteria Value Values ValueCount"},
    {"TppCustomRegion", "Brush ObjectCount Objects MaxStretchable ParentWidth"},
    {"TppCustomMemo", "Text CharWrap Color Leading Lines MemoStream mmLeading PrintLines spLeading "
                      "TabStopPositions"},
    {"TppDBMemo", "OnGetMemo Lines AutoDisplay"},
    {"TppSubReport", "Report CreateReport DrillDownExpanded Count CurrentExpansionKey CurrentReportKey "
                     "DrillDownComponent ExpandAll Expansions ExpansionCount NewPrintJob ParentPrinterSetup "
                     "PrintBehavior ResetPageNo TraverseAllData MasterReport"},
    {"TppBandedReport",
     "ColumnHeader ColumnFooter Title Header Detail Footer Summary GroupHeader GroupFooter "
     "ColumnHeaderBand ColumnFooterBand TitleBand HeaderBand DetailBand FooterBand SummaryBand "
     "GroupHeaderBand GroupFooterBand"},
    {"TppReport", "PreviewForm AutoSearchCriteriaByName CreateAutoSearchCriteria "
                  "GetAutoSearchDescriptionLines BeforeAutoSearchDialogCreate AfterAutoSearchDialogCreate "
                  "OnAutoSearchDialogClose OnGetAutoSearchValues OnOutlineNodeCreate ActiveReport "
                  "AutoSearchDialog AutoSearchFields AutoSearchDescription AutoSearchFieldCount "
                  "CacheManager CachePages GetAutoSearchDescriptionAsString"},
    {"TppCustomBand",
     "Count OverFlow AllObjectsPrinted CurrentObject CurrentPosition CumulativeCurrentPosition "
     "Generating GenerationComplete MaxStretchable OutOfSpace PageBottom PartialGeneration "
     "PartialAdjustment PrintingSection PrintPositionBreak SpaceUsed StartingPosition"},
    {"TppPageBand", "PrintHeight"},
    {"TppReportBand", "NewPage"},
    {"TppFooterBand", "PrintHeight"},
    {"TppDetailBand", "BandsPerRecordCount BandsPerRecord DataPipeline PrintCount"},
    {"TppColumnFooterBand", "PrintHeight"},
    {"TppGroupBand", "Group Description Generation SaveGeneration"},
    {"TppGroupHeaderBand", "AlreadyPageBreak"},
    {"TppStretchable",
     "CurrentPosition mmBottomOffset mmOverFlowOffset KeepTogether KeptTogether PageBottom "
     "PartialAdjustment PartialGeneration ShifterCount ShiftRelativeTo mmStopPosition Stretch"},
    {"TppCustomText", "OnFormat OnGetText Text AutoSize CharWrap Color Description SaveOrder Save SaveLength "
                      "Transparent"},
    {"TppCustomImage", "Center DirectDraw MaintainAspectRatio Stretch Transparent"},
    {"TppDBImage", "OnGetPicture"},
    {"TppCustomGraphic", "Brush"},
    {"TppLine", "Position Style"},
    {"TppShape", "Shape"},
    {"TppDBText", "FieldValue AlreadyPrinted BlankWhenZero FirstPage PriorValue PriorValueSame "
                  "ReprintOnSubsequent SuppressRepeatedValues"},
    {"TppDBCalc", "Value Clear GetLookAheadKey GetLookAheadValue Divisor DBCalcType OnCalc"},
    {"TppCustomRichText",
     "FindText LoadFromFile LoadFromRTFStream SaveToFile SaveToRTFStream PlainText EndCharPos "
     "RichText RichTextStream StartCharPos Paragraph SelAttributes SelLength SelStart SelText"},
    {"TppDBRichText", "AutoDisplay"},
    {"TppVariable", "OldOnCalc AsBoolean AsChar AsCurrency AsDateTime AsDate AsDouble AsExtended AsInteger "
                    "AsSingle AsString AsTime Value OnCalc OnReset CalcOrder CalcComponent CalcType DataType "
                    "ResetComponent ResetType"},
    {"TppSystemVariable", "VarType"},
    {"TppBarCode", "AddOnCode AutoEncode AutoSizeFont BarCodeType BarColor BarWidth BearerBars "
                   "CalcCheckDigit Data Orientation TppBarCodeOrientation PrintHumanReadable WideBarRatio"},
    {"TppPrintable", "OnDrawCommandCreate OnDrawCommandClick OnPrint Alignment AutoSize Caption DataField "
                     "DataPipeline DefaultPropHint DefaultPropName DefaultPropEditType Description "
                     "DesignControl DrawComponent Font GenerationComplete Height Left LookupPipeline mmLeft "
                     "mmHeight mmTop mmWidth OutOfSpace OverFlow ParentHeight ParentWidth ReprintOnOverFlow "
                     "ResetOnCompute SelectionObject ShiftWithParent SpaceUsed spLeft spHeight spTop spWidth "
                     "StretchWithParent Text Units Visible Width WordWrap ZOrder"},
    {"TppTemplateDBSettings", "DataPipeline NameField TemplateField"},
    {"TppCustomTemplate", "DatabaseSettings Description Format Offset Owner SaveTo"},
    {"TppTemplate", "LoadFromDatabase LoadFromFile SaveToDatabase SaveToFile FileExtension FileFilter Root "
                    "ReadOnly"},
    {"TppReportTemplate", "Report"},
    {"TppCacheable", "CacheCount CachePageCount CachePosition CacheRecordSize CacheStream"},
    {"TppDataPipeline",
     "FieldObjects FieldValues GetFieldValue FirstRecord LastRecord NoRecords "
     "OnRecordPositionChange OnMasterRecordPositionChange OnTraversal OnGotoBookmark "
     "OnDataChange OnFirst OnNext OnPrior OnLast OnOpen OnClose Fields Links Active "
     "DataTraversed DataView SkipWhenNoRecords TraversalCount Visible CurrentField FieldCount "
     "MasterDataPipeline LinkCount FieldName"},
    {"TppField", "AsDouble AsPicture AsString IsNull DataPipeline Value"},
    {"TppCustomReport",
     "AbsolutePageNo AbsolutePageCount Bands BandCount CurrentColumn FirstPass Groups "
     "GroupCount MainReport PageNo PageBandCount PageCount PrintDateTime ReportBandCount "
     "SecondPass Stop PageLimitReached OnPrintingComplete OnEndColumn OnEndFirstPass OnEndPage "
     "OnEndSecondPass OnNoData OnStartColumn OnStartFirstPass OnStartPage OnStartSecondPass "
     "AbsolutePage DonePrinting Engine GetBand mmColumnWidth Modified Page ParentReport "
     "ReportDesigner PrintingAsSubReport spColumnWidth AutoStop Columns ColumnPositions "
     "ColumnWidth DataPipeline PageLimit PassSetting SaveAsTemplate Template Units BandType "
     "GroupIndex"},
    {"TppBand", "Objects ObjectCount Report Variables VariableCount AfterPrint BeforePrint AfterGenerate "
                "BeforeGenerate Caption CaptionIndex DrawPage Height LastBand mmBottomOffset mmHeight "
                "mmPrintPosition mmTop mmWidth PrintHeight Save SaveCount Saves spHeight spTop spWidth "
                "Rank Units Visible"},
    {"TppGroup", "BreakNo FirstPage FooterBand HeaderBand Report AfterGroupBreak BeforeGroupBreak "
                 "BeforeHeader BeforeFooter OnGetBreakValue BreakComponent Breaking BreakName BreakType "
                 "BreakValue CurrentValue DataPipeline Description FirstColumn FirstPageNo GroupNo "
                 "HeaderForOrphanedFooter KeepTogether KeptTogether LastPageNo mmNewColumnThreshold "
                 "mmNewPageThreshold NewColumn NewColumnThreshold NewPage NewPageThreshold Position PageNo "
                 "PageCount PriorValue ReprintOnSubsequentColumn ReprintOnSubsequentPage ResetPageNo Units"},
    {"TppComponent", "Band BandType NextSibling ParentIndex GroupNo Parent ParentDataPipeline Region "
                     "ResetGroup"},
    {"TppDrawText", ""},
    {"TppDrawCommand", "Page Clickable RedrawPage"},
    {"TppPage", "RemoveDrawCommand"},
    {"TppProducer",
     "AfterPrint BeforePrint OnCancel OnCancelDialogCreate OnCancelDialogClose "
     "OnPreviewFormCreate OnPreviewFormClose OnPrintDialogCreate OnPrintDialogClose OnSaveText "
     "AllowPrintToArchive AllowPrintToFile ArchiveFileName Cancel CancelDialog Converted "
     "ConvertedFromPre40 CurrentPage DeviceType EnableProcessMessages FileDevice Icon Language "
     "LanguageIndex ModalCancelDialog ModalPreview PreviewForm PrinterSetup Printer "
     "PrintDialog Printing Producing PrinterDevice Publisher SavePrinterSetup "
     "ShowAutoSearchDialog ShowCancelDialog ShowPrintDialog TextFileName Version VersionNo "
     "Text"},
    {"TppDBPipeline", "AutoCreateFields MoveBy RangeEnd RangeEndCount RangeBegin DataSource CloseDataSource "
                      "OpenDataSource RefreshAfterPost"},
    {"TList", "Count Items Clear Delete Exchange IndexOf Insert Move Remove First Last"},
    {"TStrings", "Count Objects Strings Text Names Values AddObject AddStrings BeginUpdate Clear Delete "
                 "EndUpdate Equals Exchange IndexOf IndexOfName IndexOfObject Insert InsertObject "
                 "LoadFromFile Move SaveToFile Append"},
    {"TStringList", "Sorted Find Sort"},
    {"TFont", "Bold Italic Normal Underline Strikeout"},
    {"TPicture", "LoadFromFile SaveToFile SaveFromFile"},
    {"TGraphic", "LoadFromFile SaveToFile Empty Transparent"},
    {"TBitmap", "TransparentColor TransparentMode"},
    {"TCustomForm", "ModalResult"},
};

// The event kinds the handlers of these events subscribe to.
const struct {
    // Class that owns the event, looked up by this name with no folding.
    const char* className;
    // Event member name, resolved through getPropRec like any other member.
    const char* event;
    // Expected eventID of the event's property record. Rows of different classes may share a kind,
    // as both OnCalc rows expect 33, so a kind is not tied to one class.
    int kind;
} kEventKinds[] = {
    {"TppProducer", "OnCancel", 2},
    {"TppProducer", "OnCancelDialogCreate", 3},
    {"TppProducer", "OnCancelDialogClose", 4},
    {"TppProducer", "OnPreviewFormCreate", 5},
    {"TppProducer", "OnPreviewFormClose", 6},
    {"TppProducer", "OnPrintDialogCreate", 7},
    {"TppProducer", "OnPrintDialogClose", 8},
    {"TppProducer", "OnSaveText", 9},
    {"TppReport", "AfterAutoSearchDialogCreate", 10},
    {"TppReport", "OnAutoSearchDialogClose", 11},
    {"TppReport", "OnGetAutoSearchValues", 12},
    {"TppReport", "BeforeAutoSearchDialogCreate", 72},
    {"TppCustomReport", "OnEndColumn", 15},
    {"TppCustomReport", "OnEndFirstPass", 16},
    {"TppCustomReport", "OnEndPage", 17},
    {"TppCustomReport", "OnEndSecondPass", 18},
    {"TppCustomReport", "OnStartColumn", 19},
    {"TppCustomReport", "OnStartFirstPass", 20},
    {"TppCustomReport", "OnStartPage", 21},
    {"TppCustomReport", "OnStartSecondPass", 22},
    {"TppCustomReport", "OnNoData", 87},
    {"TppBand", "AfterPrint", 23},
    {"TppBand", "BeforePrint", 24},
    {"TppBand", "AfterGenerate", 25},
    {"TppBand", "BeforeGenerate", 26},
    {"TppGroup", "AfterGroupBreak", 27},
    {"TppGroup", "BeforeGroupBreak", 28},
    {"TppGroup", "BeforeHeader", 29},
    {"TppGroup", "BeforeFooter", 30},
    {"TppGroup", "OnGetBreakValue", 31},
    {"TppPrintable", "OnPrint", 32},
    {"TppPrintable", "OnDrawCommandCreate", 84},
    {"TppPrintable", "OnDrawCommandClick", 85},
    {"TppDBCalc", "OnCalc", 33},
    {"TppVariable", "OnCalc", 33},
    {"TppVariable", "OnReset", 34},
    {"TppCustomText", "OnGetText", 53},
    {"TppDBImage", "OnGetPicture", 69},
    {"TppDBMemo", "OnGetMemo", 86},
    {"TppDataPipeline", "OnRecordPositionChange", 37},
    {"TppDataPipeline", "OnMasterRecordPositionChange", 38},
    {"TppDataPipeline", "OnTraversal", 39},
    {"TppDataPipeline", "OnGotoBookmark", 40},
    {"TppDataPipeline", "OnDataChange", 41},
    {"TppDataPipeline", "OnFirst", 42},
    {"TppDataPipeline", "OnNext", 43},
    {"TppDataPipeline", "OnPrior", 44},
    {"TppDataPipeline", "OnLast", 45},
    {"TppDataPipeline", "OnOpen", 46},
    {"TppDataPipeline", "OnClose", 47},
};

// What scripts of other tools may name that this system does not describe
// yet, each for its reason; a member described later leaves this list.
// - TppBarCode.TppBarCodeOrientation: the table names the orientation's
//   enumeration among the members; scripts name it as a type.
const char* const kNotDescribed = "TppBarCode.TppBarCodeOrientation";

// Classes of the table that this system folds into another: their members
// are those of the class that stands for them.
const QHash<QByteArray, QByteArray> kFoldedInto = {
    {"TppCustomRegion", "TppRegion"}, // the region is the only one of its kind
    {"TppCustomBand", "TppBand"},     // bands keep their run-time state on the band itself
};

// Collects each class or member of kDescribedMembers that cannot be found, then requires the
// misses to match kNotDescribed exactly, failing with the unlisted misses or with the listed names
// that are found now.
TEST(TraDescriptionsTest, EveryClassScriptsNameKnowsItsMembers) {
    // These calls fill the registry that findClass reads below; the bar-code registration is
    // needed for the TppBarCode row.
    registerEngineClasses();
    registerBarCodeClasses();
    registerScriptClasses();
    QStringList missing;
    // Rows are checked in table order; a miss in one row does not stop the others.
    for (const auto& row : kDescribedMembers) {
        // QHash::value with a default returns the folded name where there is one and the table
        // name otherwise, so TppCustomBand's members are checked on TppBand and TppCustomRegion's
        // on TppRegion.
        const QByteArray name = kFoldedInto.value(row.className, row.className);
        // A null result means no class is registered under that name.
        const ClassInfo* cls = TraRTTIClassRegistry::instance().findClass(name);
        // An unknown class is recorded once by its bare name and its members are skipped, so one
        // missing class adds a single entry rather than one per member.
        if (!cls) {
            missing << QString::fromLatin1(row.className);
            continue;
        }
        // Splitting on one space gives empty pieces for an empty list or doubled spaces; the
        // isEmpty check below skips them.
        for (const QByteArray& member : QByteArray(row.members).split(' ')) {
            // Filled by getPropRec; only whether the lookup succeeds matters here.
            TraPropRec rec;
            // A miss is named with the table's class name, not the folded one, in the same
            // Class.Member form kNotDescribed uses, such as TppBarCode.TppBarCodeOrientation.
            if (!member.isEmpty() && !TraClassManager::getPropRec(*cls, member, rec))
                missing << QString::fromLatin1(row.className) + u'.' + QString::fromLatin1(member);
        }
    }
    // SkipEmptyParts keeps an empty kNotDescribed from adding an empty name, which would then
    // count as a listed gap that was found.
    const QStringList expected = QString::fromLatin1(kNotDescribed).split(u' ', Qt::SkipEmptyParts);
    // A set drops repeats, so a name missed twice is reported once.
    QSet<QString> missingSet(missing.begin(), missing.end());
    // The listed gaps as a set, used both to filter the misses and to find listed names that are
    // now described.
    const QSet<QString> expectedSet(expected.begin(), expected.end());
    // subtract changes missingSet in place, leaving only the misses not on the list; any that
    // remain are printed space-separated.
    EXPECT_TRUE(missingSet.subtract(expectedSet).isEmpty())
        << "not described: " << QStringList(missingSet.values()).join(u' ').toStdString();
    // Rebuilt from missing because missingSet was already reduced above; what remains are listed
    // names that were found, which should leave kNotDescribed.
    const QSet<QString> found = expectedSet - QSet<QString>(missing.begin(), missing.end());
    // Passing needs both checks, so kNotDescribed must list exactly the current gaps.
    EXPECT_TRUE(found.isEmpty()) << "described now, take them off the list: "
                                 << QStringList(found.values()).join(u' ').toStdString();
}

// Each event in kEventKinds must resolve on its class and carry its expected kind; bar-code
// classes are not registered here, as no row names one.
TEST(TraDescriptionsTest, EventsSubscribeToTheirKinds) {
    registerEngineClasses();
    registerScriptClasses();
    for (const auto& row : kEventKinds) {
        // Looked up by the table name as written, since these rows use no folding.
        const ClassInfo* cls = TraRTTIClassRegistry::instance().findClass(row.className);
        // ASSERT stops the test here, since the lookup below would dereference a null class.
        ASSERT_NE(cls, nullptr) << row.className;
        TraPropRec rec;
        // A missing event stops the test too, so rec is only compared once getPropRec has filled
        // it.
        ASSERT_TRUE(TraClassManager::getPropRec(*cls, row.event, rec)) << row.className << "." << row.event;
        // For example TppVariable.OnReset must carry eventID 34, and TppDBCalc.OnCalc 33.
        EXPECT_EQ(rec.eventID, row.kind) << row.className << "." << row.event;
    }
}

} // namespace
