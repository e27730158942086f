// The published names a template written by another tool may hold, class by
// class, as the classes' descriptions list them: each must be a property of
// the class in the registry that templates, scripts and the designer share,
// or such a template is refused ("Property ... does not exist"). A dotted
// name goes into the nested object it names (PrinterSetup.PaperName).

#include "ClassRegistry.h"
#include "DesignerClasses.h"
#include "HeadlessLayers.h"
#include "OwnedComponent.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One row of the table: a class name as the registry knows it and the property paths an instance
// of it must accept.
struct PublishedNames {
    // Looked up in the registry as Latin-1 text and used as the prefix of each failure line.
    const char* className;
    // Plain or dotted paths; hasProperty checks dotted ones part by part, one nested object per
    // dot.
    QStringList names;
};

// Position, size, visibility and print events; each component row in the table starts with this
// list.
const QStringList kPrintable = {
    "UserName", "Visible", "Left", "Top", "Width", "Height", "OnDrawCommandClick", "OnDrawCommandCreate",
    "OnPrint"};
// Caption, layout, format and save settings shared by the label, data text, data calc and calc
// rows, always added after kPrintable.
const QStringList kText = {"Caption",       "AutoSize", "WordWrap",    "CharWrap",  "Alignment",
                           "TextAlignment", "Color",    "Transparent", "Font",      "DisplayFormat",
                           "OnGetText",     "Save",     "SaveOrder",   "SaveLength"};
// Pipeline and field binding, repeat suppression and group reset, added on top of kText only for
// the data text and data calc rows.
const QStringList kDataText = {"DataPipeline",        "DataField",  "BlankWhenZero", "SuppressRepeatedValues",
                               "ReprintOnSubsequent", "ResetGroup", "OnFormat"};
// Stretch and shift settings shared by the memo, rich text, region and subreport rows, with or
// without data binding.
const QStringList kStretchable = {"KeepTogether", "ShiftRelativeTo", "Stretch",
                                  "BottomOffset", "OverFlowOffset",  "StopPosition"};
// Sizing and moving relative to the parent, shared only by the region, shape and line rows.
const QStringList kPlacement = {"ParentHeight", "ParentWidth", "ReprintOnOverFlow", "ShiftWithParent",
                                "StretchWithParent"};
// Shared by TppReport and TppChildReport. It lists PrinterSetup and Template as plain names; their
// nested names are added for TppReport alone.
const QStringList kCustomReport = {"AutoStop",           "Columns",        "ColumnPositions",
                                   "ColumnWidth",        "DataPipeline",   "NoDataBehaviors",
                                   "PageLimit",          "PassSetting",    "PrinterSetup",
                                   "SaveAsTemplate",     "Template",       "Units",
                                   "OnStartFirstPass",   "OnEndFirstPass", "OnStartSecondPass",
                                   "OnEndSecondPass",    "OnStartPage",    "OnEndPage",
                                   "OnStartColumn",      "OnEndColumn",    "OnNoData",
                                   "OnPrintingComplete", "OnSaveText"};
// Each entry is dotted, so each passes only if PrinterSetup is an object property whose getter
// returns a nested object that has the named property. Added to TppReport but not to
// TppChildReport, which only needs PrinterSetup itself to exist.
const QStringList kPrinterSetup = {
    "PrinterSetup.PrinterName", "PrinterSetup.PaperName",    "PrinterSetup.PaperWidth",
    "PrinterSetup.PaperHeight", "PrinterSetup.MarginLeft",   "PrinterSetup.MarginRight",
    "PrinterSetup.MarginTop",   "PrinterSetup.MarginBottom", "PrinterSetup.Orientation",
    "PrinterSetup.BinName",     "PrinterSetup.Copies",       "PrinterSetup.Collation",
    "PrinterSetup.Duplex",      "PrinterSetup.DocumentName"};
// Shared by TppBarCode and TppDBBarCode; the two rows differ only in Data against DataPipeline and
// DataField.
const QStringList kBarCode = {
    "BarCodeType", "AddOnCode",      "AutoEncode",  "AutoSizeFont",       "BarColor",     "BarWidth",
    "BearerBars",  "CalcCheckDigit", "Orientation", "PrintHumanReadable", "WideBarRatio", "Alignment",
    "AutoSize",    "Color",          "Font",        "Transparent"};
// Position, size, data type, click and tag settings that each draw command row and
// TppOutlineDrawCommand start with.
const QStringList kDrawCommand = {"Left", "Top", "Width", "Height", "DataType", "Clickable", "Tag"};
// Text, wrapping, font and save numbering shared by the four text-drawing rows: TppDrawText,
// TppDrawVar, TppDrawCalc and TppDrawVariable.
const QStringList kDrawText = {"Text",          "WrappedText",
                               "WordWrap",      "IsMemo",
                               "Font",          "Color",
                               "Transparent",   "AutoSize",
                               "TextAlignment", "ForceJustifyLastLine",
                               "Leading",       "TabStopPositions",
                               "BandSave",      "BandSaveNo",
                               "ComponentSave", "ComponentSaveNo",
                               "SaveLength"};
// Navigation and data events; only the TppDBPipeline row adds them, after its own names.
const QStringList kPipelineEvents = {"OnClose",    "OnDataChange",
                                     "OnFirst",    "OnGotoBookmark",
                                     "OnLast",     "OnMasterRecordPositionChange",
                                     "OnNext",     "OnOpen",
                                     "OnPrior",    "OnRecordPositionChange",
                                     "OnTraversal"};

// Builds the table on first call, as a function-local static that the language initialises once,
// and returns it by reference, so the list concatenations run once per process.
const QList<PublishedNames>& publishedNames() {
    // Rows built with + are plain concatenations of the shared lists and the row's own names.
    // Dotted names reach three levels deep, as Template.DatabaseSettings.DataPipeline does on
    // TppReport, which passes only if Template and DatabaseSettings are both object properties
    // with getters that return an object. Rows such as TppField, TppDesigner, TppPage and
    // TppOutlineNode list every name themselves.
    static const QList<PublishedNames> table = {
        {"TppDetailBand",
         {"Height", "Visible", "Save", "BeforePrint", "AfterPrint", "BeforeGenerate", "AfterGenerate"}},
        {"TppGroup",
         {"BreakType", "BreakName", "DataPipeline", "KeepTogether", "NewPage", "NewColumn",
          "NewPageThreshold", "NewColumnThreshold", "ResetPageNo", "ReprintOnSubsequentPage",
          "ReprintOnSubsequentColumn", "HeaderForOrphanedFooter", "OutlineSettings.CreateNode", "Tag",
          "UserName", "BeforeGroupBreak", "AfterGroupBreak", "OnGetBreakValue"}},
        {"TppReport", kCustomReport + kPrinterSetup +
                          QStringList{"DeviceType",
                                      "ShowPrintDialog",
                                      "ShowCancelDialog",
                                      "ModalCancelDialog",
                                      "ModalPreview",
                                      "AllowPrintToFile",
                                      "AllowPrintToArchive",
                                      "TextFileName",
                                      "TextFileType",
                                      "ArchiveFileName",
                                      "SavePrinterSetup",
                                      "CachePages",
                                      "PreviewFormSettings.WindowState",
                                      "PreviewFormSettings.ZoomSetting",
                                      "PreviewFormSettings.ZoomPercentage",
                                      "Icon",
                                      "Language",
                                      "BeforePrint",
                                      "AfterPrint",
                                      "OnCancel",
                                      "OnCancelDialogCreate",
                                      "OnCancelDialogClose",
                                      "OnPreviewFormCreate",
                                      "OnPreviewFormClose",
                                      "OnPrintDialogCreate",
                                      "OnPrintDialogClose",
                                      "OnPageRequest",
                                      "OutlineSettings.CreateNode",
                                      "OutlineSettings.CreatePageNodes",
                                      "OutlineSettings.Enabled",
                                      "ShowAutoSearchDialog",
                                      "BeforeAutoSearchDialogCreate",
                                      "AfterAutoSearchDialogCreate",
                                      "OnAutoSearchDialogClose",
                                      "OnGetAutoSearchValues",
                                      "Template.FileName",
                                      "Template.Offset",
                                      "Template.Format",
                                      "Template.SaveTo",
                                      "Template.ShowBusyCursor",
                                      "Template.DatabaseSettings.DataPipeline",
                                      "Template.DatabaseSettings.Name",
                                      "Template.DatabaseSettings.NameField",
                                      "Template.DatabaseSettings.TemplateField"}},
        {"TppChildReport", kCustomReport},
        {"TppDBPipeline",
         QStringList{"DataSource", "OpenDataSource", "CloseDataSource", "RefreshAfterPost",
                     "AutoCreateFields", "MasterDataPipeline", "MasterFieldLinks", "MoveBy", "RangeBegin",
                     "RangeEnd", "RangeEndCount", "SkipWhenNoRecords", "UserName", "Visible"} +
             kPipelineEvents},
        {"TppField",
         {"FieldName",     "FieldAlias",  "DataType",   "FieldLength", "DisplayWidth",     "DisplayFormat",
          "Alignment",     "Position",    "IsDetail",   "Linkable",    "Mandatory",        "GroupOrder",
          "Selectable",    "SelectOrder", "Searchable", "Search",      "SearchExpression", "SearchOrder",
          "ShowAllValues", "Sortable",    "Sort",       "SortOrder",   "SortType",         "SortExpression",
          "TableAlias",    "TableName"}},
        {"TppLabel", kPrintable + kText},
        {"TppDBText", kPrintable + kText + kDataText},
        {"TppMemo", kPrintable + kStretchable +
                        QStringList{"Lines", "Leading", "CharWrap", "TabStopPositions", "TextAlignment",
                                    "ForceJustifyLastLine"}},
        {"TppDBMemo",
         kPrintable + kStretchable +
             QStringList{"DataPipeline", "DataField", "AutoDisplay", "OnGetMemo", "SuppressRepeatedValues"}},
        {"TppRichText",
         kPrintable + kStretchable + QStringList{"RichText", "AutoSize", "WordWrap", "Color", "MailMerge"}},
        {"TppDBRichText", kPrintable + kStretchable +
                              QStringList{"DataPipeline", "DataField", "AutoDisplay", "OnGetRichText"}},
        {"TppSystemVariable",
         kPrintable + QStringList{"VarType", "OnFormat", "DisplayFormat", "TextAlignment", "AutoSize",
                                  "WordWrap", "Transparent", "Color", "Font"}},
        {"TppVariable",
         kPrintable + QStringList{"DataType", "CalcType", "ResetType", "CalcComponent", "ResetComponent",
                                  "CalcOrder", "LookAhead", "OnCalc", "OldOnCalc", "OnReset", "OnFormat",
                                  "DisplayFormat", "TextAlignment", "AutoSize", "WordWrap", "Transparent",
                                  "Color", "Font"}},
        {"TppDBCalc",
         kPrintable + kText + kDataText + QStringList{"DBCalcType", "LookAhead", "OnCalc", "OnGroupBreak"}},
        {"TppCalc", kPrintable + kText + QStringList{"CalcType", "CustomType", "OnCalc", "OnFormat"}},
        {"TppRegion",
         kPrintable + kPlacement + kStretchable + QStringList{"Brush", "Pen", "Caption", "Transparent"}},
        {"TppSubReport", kPrintable + kStretchable +
                             QStringList{"PrintBehavior", "ParentPrinterSetup", "ParentWidth", "ResetPageNo",
                                         "NewPrintJob", "TraverseAllData", "DrillDownComponent", "ExpandAll",
                                         "OutlineSettings.CreateNode", "DataPipeline"}},
        {"TppShape", kPrintable + kPlacement + QStringList{"Shape", "Pen", "Brush"}},
        {"TppLine", kPrintable + kPlacement + QStringList{"Position", "Style", "Weight", "Pen"}},
        {"TppImage",
         kPrintable + QStringList{"Picture", "AutoSize", "Center", "Stretch", "MaintainAspectRatio",
                                  "Transparent", "DirectDraw", "ReprintOnOverFlow", "ShiftWithParent"}},
        {"TppDBImage", kPrintable + QStringList{"DataPipeline", "DataField", "ParentDataPipeline",
                                                "AutoDisplay", "GraphicType", "DirectDraw", "OnGetPicture"}},
        {"TppBarCode", kPrintable + kBarCode + QStringList{"Data"}},
        {"TppDBBarCode", kPrintable + kBarCode + QStringList{"DataPipeline", "DataField"}},
        {"TppAutoSearchField",
         {"FieldName",        "FieldAlias",    "TableName",   "TableAlias", "DataType",      "SearchOperator",
          "SearchExpression", "ShowAllValues", "Mandatory",   "WildCard",   "Delimiter",     "Alignment",
          "DisplayFormat",    "DisplayWidth",  "FieldLength", "IsDetail",   "Linkable",      "GroupOrder",
          "Position",         "Selectable",    "SelectOrder", "Searchable", "Search",        "SearchOrder",
          "Sortable",         "Sort",          "SortOrder",   "SortType",   "SortExpression"}},
        {"TppDesigner",
         {"Report",
          "Caption",
          "AllowDataSettingsChange",
          "AllowSaveToFile",
          "DataSettings",
          "EnableHelp",
          "HelpFile",
          "Icon",
          "MergeMenu",
          "Position",
          "ShowComponents",
          "RAPInterface",
          "RAPOptions",
          "ShowData",
          "IniStorageType",
          "IniStorageName",
          "TabsVisible",
          "Visible",
          "WindowLeft",
          "WindowTop",
          "WindowWidth",
          "WindowHeight",
          "WindowState",
          "WindowTag",
          "OnActivate",
          "OnAssignField",
          "OnClose",
          "OnCloseQuery",
          "OnCreate",
          "OnCreateComponent",
          "OnCreateReport",
          "OnCustomOpenDoc",
          "OnCustomSaveDoc",
          "OnDestroyComponent",
          "OnDeactivate",
          "OnDestroy",
          "OnGetDataNames",
          "OnGetDisplayFormats",
          "OnGetFields",
          "OnHelp",
          "OnHide",
          "OnResize",
          "OnReportSelected",
          "OnSelectionChanged",
          "OnShow",
          "OnTabChange",
          "OnTabChanged",
          "OnValidateComponent"}},
        {"TppPage",
         {"AbsolutePageNo", "AbsolutePageCount", "PageNo", "PageCount", "ControlGroupBreakNo", "Calculation",
          "Final", "FirstPage", "LastPage", "PassSetting", "DocumentName", "LanguageIndex", "PrintDateTime",
          "Color", "PrinterSetup.PaperName"}},
        {"TppDrawText", kDrawCommand + kDrawText},
        {"TppDrawVar", kDrawCommand + kDrawText + QStringList{"VarType"}},
        {"TppDrawCalc", kDrawCommand + kDrawText + QStringList{"CalcType"}},
        {"TppDrawVariable", kDrawCommand + kDrawText + QStringList{"AwaitsValue", "ValueKey", "ValueSerial"}},
        {"TppDrawLine", kDrawCommand + QStringList{"LinePosition", "LineStyle", "Pen", "Weight"}},
        {"TppDrawShape",
         kDrawCommand + QStringList{"ShapeType", "Brush", "Pen", "XCornerRound", "YCornerRound"}},
        {"TppDrawImage", kDrawCommand + QStringList{"Picture", "Stretch", "MaintainAspectRatio", "Center",
                                                    "Scale", "Transparent", "DirectDraw", "ImageName"}},
        {"TppDrawRichText", kDrawCommand + QStringList{"StartCharPos", "EndCharPos", "Color", "Transparent"}},
        {"TppDrawBarCode",
         kDrawCommand + QStringList{"BarCodeType", "Data", "AddOnCode", "AutoEncode", "AutoSize",
                                    "AutoSizeFont", "BarColor", "BarWidth", "WideBarRatio", "BearerBars",
                                    "CalcCheckDigit", "CodeOK", "Color", "Font", "Alignment", "Orientation",
                                    "PrintHumanReadable", "Transparent"}},
        {"TppOutlineDrawCommand", kDrawCommand + QStringList{"Completed"}},
        {"TppOutlineNode", {"Caption", "NodeType", "PageReference"}},
    };
    return table;
}

// Whether `path` names a property of `object`, walking into nested objects.
bool hasProperty(Persistent& object, const QString& path) {
    // Starts at the object itself and moves one nested object down for each dot.
    Persistent* holder = &object;
    // A name without a dot gives one part, so the loop ends at its first check; QString::split
    // always returns at least one part.
    const QStringList parts = path.split(u'.');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Each part is looked up on the class of the current holder, not of the starting object:
        // for PrinterSetup.PaperName, PaperName is looked up on the class of the object that the
        // PrinterSetup getter returns.
        const PropertyInfo* property = holder->classInfo().property(parts[i]);
        if (!property)
            return false;
        // The last part only has to exist; its kind and value are not checked.
        if (i + 1 == parts.size())
            return true;
        // A middle part must be an object property with a getter, and that getter must return an
        // object. A plain property in the middle, such as Left in Left.X, or a nested object that
        // is null fails the whole path.
        holder =
            property->kind == PropertyKind::Object && property->object ? property->object(*holder) : nullptr;
        if (!holder)
            return false;
    }
    // Not reached, since the loop has at least one part and every pass returns, descends or fails.
    return false;
}

// Each class is created fresh and checked against its row, so a name the registry lacks shows up
// as one failure line instead of a refused template.
TEST(PublishedNames, EveryNameTheClassesPublishIsInTheRegistry) {
    // Lookups see only classes registered so far, so both registration calls come before the loop.
    registerHeadlessLayers();
    registerDesignerClasses();
    // Gathers every failure rather than stopping at the first, so one run shows all the missing
    // names.
    QStringList missing;
    for (const PublishedNames& entry : publishedNames()) {
        const ClassInfo* info = ClassRegistry::instance().find(QLatin1String(entry.className));
        // A class that is absent or cannot be created is reported once as a whole and its names
        // are skipped, since there is no instance to check them on.
        if (!info || !info->isCreatable()) {
            missing << QStringLiteral("%1 (class not registered)").arg(QLatin1String(entry.className));
            continue;
        }
        // A fresh owner for each class, so each instance ends with its iteration and nothing
        // carries into the next class.
        OwnedComponent form;
        // create is given form. The unique_ptr below holds the instance only when it is not an
        // OwnedComponent, leaving owned ones to form; declared after form, it is destroyed first.
        Persistent* object = info->create(&form);
        // The form frees what it owns; anything else goes here.
        const std::unique_ptr<Persistent> unowned(dynamic_cast<OwnedComponent*>(object) ? nullptr : object);
        // Each failure reads class.path, for example TppReport.PrinterSetup.PaperName when the
        // nested lookup fails.
        for (const QString& name : entry.names)
            if (!hasProperty(*object, name))
                missing << QStringLiteral("%1.%2").arg(QLatin1String(entry.className), name);
    }
    // On failure the message shows the joined list, one failure per line.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

} // namespace
