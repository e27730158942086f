/*
 * Image whose picture is filled from the current record each time it is measured. LoadPicture
 * clears the picture and then either calls OnGetPicture and broadcasts ciDBImageGetPicture with
 * the picture, or, with AutoDisplay, reads the bound field. Blob and graphic bytes are decoded by
 * GraphicType, and a text field is read as a file path. Setting DataField or AutoDisplay reloads
 * the picture outside loading.
 */
#include "TppDBImage.h"

#include "ClassBuilder.h"
#include "GraphicTypes.h"
#include "ImageFile.h"
#include "PagewrightErrors.h"
#include "TppDataPipeline.h"
#include "TppReportModel.h"
#include "TppResourceManager.h"

const ClassInfo& TppDBImage::staticClassInfo() {
    static const ClassInfo info =
        describeClass<TppDBImage>("TppDBImage", &TppCustomImage::staticClassInfo(), [](auto& c) {
            c.property("AutoDisplay", &TppDBImage::AutoDisplay, &TppDBImage::SetAutoDisplay)
                .withDefault(true);
            c.property("DataField", &TppDBImage::DataField, &TppDBImage::SetDataField);
            c.reference("DataPipeline", &TppDBImage::DataPipeline, &TppDBImage::SetDataPipeline);
            c.property("DirectDraw", &TppDBImage::DirectDraw, &TppDBImage::SetDirectDraw).withDefault(false);
            c.property("GraphicType", &TppDBImage::GraphicType, &TppDBImage::SetGraphicType)
                .withDefault(QStringLiteral("Bitmap"));
            c.event("OnGetPicture", &TppDBImage::OnGetPicture);
        });
    return info;
}

TppDBImage::TppDBImage(OwnedComponent* owner) : TppCustomImage(owner) {}

TppDBImage::~TppDBImage() {
    markDestroying();
}

void TppDBImage::SetDataField(const QString& field) {
    dataField_ = field;
    if (!isLoading())
        LoadPicture();
    Change();
}

void TppDBImage::SetAutoDisplay(bool value) {
    autoDisplay_ = value;
    if (!isLoading())
        LoadPicture();
    Change();
}

void TppDBImage::SetGraphicType(const QString& name) {
    // An unknown name changes nothing and marks nothing changed.
    if (!GraphicTypes::instance().Contains(name))
        return;
    graphicType_ = name;
    // A metafile type turns DirectDraw on and every other type turns it off. While loading, the
    // stored DirectDraw stands.
    if (!isLoading())
        SetDirectDraw(name == QLatin1String("MetaFile"));
    Change();
}

bool TppDBImage::hasPictureHandler() const {
    return bool(OnGetPicture) || HasEventSubscriber(ciDBImageGetPicture);
}

void TppDBImage::LoadPicture() {
    // Clearing first means that every early return below leaves an empty picture.
    Picture().Clear();
    if (!autoDisplay_ && !hasPictureHandler())
        return;
    // A handler or subscriber takes precedence over the field, even with AutoDisplay on.
    if (hasPictureHandler()) {
        OnGetPicture(this, &Picture());
        TppEventParams params{QVariant::fromValue(static_cast<Persistent*>(&Picture()))};
        BroadcastEvent(this, ciDBImageGetPicture, &params);
        return;
    }
    TppDataPipeline* pipeline = DataPipeline();
    // Only an active pipeline with a field named is read.
    if (pipeline && !dataField_.isEmpty() && pipeline->Active())
        pictureFromField(*pipeline);
}

void TppDBImage::pictureFromField(TppDataPipeline& pipeline) {
    switch (pipeline.GetFieldDataType(dataField_)) {
    case dtBLOB:
    case dtGraphic: {
        const QByteArray bytes = pipeline.GetFieldValue(dataField_).toByteArray();
        // An empty field leaves the picture empty without decoding.
        if (bytes.isEmpty())
            return;
        const TppPicture::Graphic graphic = GraphicTypes::instance().Decode(graphicType_, bytes);
        // Undecodable bytes raise an error only while printing. At design time the picture just
        // stays empty.
        if (std::holds_alternative<std::monostate>(graphic)) {
            TppReportModel* report = Report();
            if (report && report->Printing())
                throw EPrintError(LanguageString(kMsgInvalidImage));
            return;
        }
        Picture().SetGraphic(graphic, bytes);
        return;
    }
    case dtString: {
        // The path comes from the data: only a regular file of bounded
        // size is read, and anything else shows no picture.
        const QByteArray file = readImageFile(pipeline.GetFieldAsString(dataField_));
        // A file named by the data is always decoded as a bitmap, whatever GraphicType says.
        Picture().SetGraphic(GraphicTypes::instance().Decode(QStringLiteral("Bitmap"), file), file);
        return;
    }
    // Fields of any other data type show no picture.
    default:
        return;
    }
}

void TppDBImage::MeasureContent() {
    TppCustomImage::MeasureContent();
    // The picture is reloaded after the base measurement, so each measurement reflects the current
    // record.
    LoadPicture();
}

QString TppDBImage::ImageName() {
    TppDataPipeline* pipeline = DataPipeline();
    if (!pipeline)
        return Name() + dataField_;
    // The record index makes the name differ for each record of the same pipeline and field.
    return Name() + pipeline->Name() + dataField_ + QString::number(pipeline->RecordIndex());
}
