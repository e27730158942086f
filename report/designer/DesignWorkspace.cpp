/*
 * A widget that paints the report design page and passes the user's input on to the
 * DesignerController. Workspace pixels become widget pixels by a scale of zoom / 100 plus an
 * origin offset, which is the ruler width while rulers show. paintEvent draws the rulers in widget
 * pixels, then translates and scales the painter so bands, components and selection draw in
 * workspace pixels. Mouse, key and drop events are turned into workspace points by toWorkspace and
 * handed to the controller or the onFieldsDropped callback. The controller's changed signal runs
 * layoutChanged, which resizes the widget to sizeHint and repaints.
 */
#include "DesignWorkspace.h"

#include "DesignerController.h"
#include "DrawCommandRenderers.h"
#include "DrawSurface.h"
#include "RulerTicks.h"
#include "TextMeasurer.h"
#include "TppBand.h"
#include "TppComponent.h"
#include "TppCustomReport.h"
#include "TppDrawCommand.h"
#include "TppDrawText.h"
#include "Units.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

DesignWorkspace::DesignWorkspace(DesignerController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    // Moves arrive without a button held, so the controller always has the mouse position that the
    // red ruler markers show.
    setMouseTracking(true);
    // StrongFocus lets the widget take keyboard focus, which keyPressEvent needs.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(colours);
    // Connected before the first layoutChanged, so every later change of the controller resizes
    // and repaints.
    connect(&controller_, &DesignerController::changed, this, &DesignWorkspace::layoutChanged);
    layoutChanged();
}

namespace {

// The steps Ctrl+wheel and the View menu go through.
constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

QSize DesignWorkspace::sizeHint() const {
    // The workspace plus an 8-pixel margin, scaled and rounded up, plus the ruler offset. Example:
    // width 800 at 150 percent with rulers gives ceil(808 * 1.5) + 20 = 1232.
    return {origin() + int(std::ceil((controller_.workspaceWidth() + 8) * scale())),
            origin() + int(std::ceil((controller_.workspaceHeight() + 8) * scale()))};
}

void DesignWorkspace::setZoom(int percent) {
    // Out-of-range values are clamped rather than refused. Returning on an unchanged value avoids
    // a needless relayout and keeps zoomChanged from firing.
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent == zoom_)
        return;
    zoom_ = percent;
    layoutChanged();
    emit zoomChanged(zoom_);
}

void DesignWorkspace::zoomIn() {
    // The first rung above the current zoom, so a zoom off the ladder such as 110 goes to 125. At
    // 400 no rung is higher and nothing happens.
    for (int step : kZoomSteps)
        if (step > zoom_)
            return setZoom(step);
}

void DesignWorkspace::zoomOut() {
    // The ladder is walked from the top, so the first rung found is the highest one below the
    // current zoom: 110 goes to 100, and 50 stays.
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step)
        if (*step < zoom_)
            return setZoom(*step);
}

void DesignWorkspace::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QWidget::wheelEvent(event);
        return;
    }
    // Only the vertical wheel counts. A purely horizontal turn gives 0, which changes nothing but
    // is still accepted, so it does not scroll either.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        zoomIn();
    else if (delta < 0)
        zoomOut();
    event->accept();
}

void DesignWorkspace::setRulersVisible(bool visible) {
    rulers_ = visible;
    layoutChanged();
}

void DesignWorkspace::layoutChanged() {
    const QSize wanted = sizeHint();
    // Resizing only when the size differs avoids a needless resize on every controller change.
    if (size() != wanted)
        resize(wanted);
    update();
}

QPoint DesignWorkspace::toWidget(QPoint workspace) const {
    // Rounded to the nearest widget pixel.
    return QPoint(int(std::lround(workspace.x() * scale())), int(std::lround(workspace.y() * scale()))) +
           QPoint(origin(), origin());
}

QPoint DesignWorkspace::toWorkspace(QPoint widget) const {
    const QPoint inside = widget - QPoint(origin(), origin());
    // Flooring rather than truncating keeps points on the rulers negative. At 150 percent with
    // origin 20, widget x 19 gives floor(-1 / 1.5) = -1 rather than 0, and widget x 35 and 36 both
    // give 10.
    return QPoint(int(std::floor(inside.x() / scale())), int(std::floor(inside.y() / scale())));
}

void DesignWorkspace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (rulers_)
        paintRulers(painter);
    // Rulers are drawn before this point in unscaled widget pixels; the transform applies only to
    // what is painted between save and restore.
    painter.save();
    painter.translate(origin(), origin());
    painter.scale(scale(), scale());
    paintBands(painter);
    paintSelection(painter);
    painter.restore();
}

void DesignWorkspace::paintRulers(QPainter& painter) {
    // There is one horizontal ruler over the workspace width and one vertical ruler per band. Each
    // vertical ruler starts from zero at its band's area top, so band heights read from each
    // band's own top.
    const WorkspaceLayout layout = controller_.layout();
    const TppUnitType units = controller_.report().Units();
    QFont font(QStringLiteral("Small Fonts"));
    font.setPixelSize(8);
    painter.setFont(font);
    const QColor face(0xf0, 0xf0, 0xf0);
    const int width = controller_.workspaceWidth();
    const auto zoomed = [this](int pixels) { return int(std::lround(pixels * scale())); };
    auto drawRuler = [&](bool vertical, int start, int length) {
        // The vertical ruler sits beside its band's area; the horizontal one spans the workspace
        // width at the top.
        const QRect area = vertical ? QRect(0, origin() + zoomed(start), kRulerSize, zoomed(length))
                                    : QRect(origin(), 0, zoomed(length), kRulerSize);
        painter.fillRect(area, face);
        painter.setPen(Qt::black);
        // Ticks are laid out for the screen's resolution on that axis, in unzoomed workspace
        // pixels, and zoomed is applied when drawn.
        const int ppi = screenResolution().pixelsPerInch(vertical ? Axis::Vertical : Axis::Horizontal);
        for (const RulerTick& tick : rulerTicks(units, ppi, length)) {
            // A label tick runs the full ruler depth of 20 pixels, a half tick 10, and any other
            // tick 5.
            const int depth = tick.kind == RulerTick::Label  ? kRulerSize
                              : tick.kind == RulerTick::Half ? kRulerSize / 2
                                                             : kRulerSize / 4;
            if (vertical) {
                const int y = area.top() + zoomed(tick.position);
                painter.drawLine(kRulerSize - depth, y, kRulerSize - 1, y);
                if (tick.kind == RulerTick::Label && !tick.label.isEmpty())
                    painter.drawText(QPoint(1, y + 9), tick.label);
            } else {
                const int x = area.left() + zoomed(tick.position);
                painter.drawLine(x, kRulerSize - depth, x, kRulerSize - 1);
                if (tick.kind == RulerTick::Label && !tick.label.isEmpty())
                    painter.drawText(QPoint(x + 2, 8), tick.label);
            }
        }
        // Where the mouse is, on the rulers it is over.
        const QPoint mouse = controller_.mousePosition();
        painter.setPen(Qt::red);
        // The horizontal ruler marks the mouse whenever its x lies within the workspace width.
        if (!vertical && mouse.x() >= 0 && mouse.x() < length)
            painter.drawLine(area.left() + zoomed(mouse.x()), 0, area.left() + zoomed(mouse.x()),
                             kRulerSize - 1);
        // Only the band ruler whose area holds the mouse's y draws a marker, placed relative to
        // that band's start.
        if (vertical && mouse.y() >= start && mouse.y() < start + length)
            painter.drawLine(0, area.top() + zoomed(mouse.y() - start), kRulerSize - 1,
                             area.top() + zoomed(mouse.y() - start));
    };
    drawRuler(false, 0, width);
    for (int band = 0; band < layout.bandCount(); ++band)
        drawRuler(true, layout.areaTop(band), layout.areaHeight(band));
}

void DesignWorkspace::paintBands(QPainter& painter) {
    const WorkspaceLayout layout = controller_.layout();
    const int width = controller_.workspaceWidth();
    const QList<TppBand*>& bands = controller_.report().Bands();
    QFont dividerFont(QStringLiteral("MS Sans Serif"));
    dividerFont.setPixelSize(11);
    // Stops at whichever is shorter, the layout's bands or the report's bands.
    for (int index = 0; index < layout.bandCount() && index < bands.size(); ++index) {
        TppBand& band = *bands.at(index);
        // Each band may have its own width, so its white area, grid and divider can stop short of
        // the workspace width.
        const int bandWidth = controller_.bandWidth(band);
        const QRect area(0, layout.areaTop(index), bandWidth, layout.areaHeight(index));
        painter.fillRect(area, Qt::white);
        if (controller_.grid.displayGrid) {
            painter.setPen(QColor(0x80, 0x80, 0x80));
            // Spacing is held to at least 2 pixels; a spacing of 0 or less would never advance the
            // grid loops.
            const int xs = std::max(2, controller_.grid.xSpace);
            const int ys = std::max(2, controller_.grid.ySpace);
            for (int y = area.top(); y < area.top() + area.height(); y += ys)
                for (int x = 0; x < bandWidth; x += xs)
                    painter.drawPoint(x, y);
        }
        painter.save();
        // Clipping to the band area keeps a component that overhangs its band from painting over
        // the divider or the next band.
        painter.setClipRect(area);
        for (TppComponent* component : band.Objects())
            paintComponent(painter, *component);
        painter.restore();
        // The divider is drawn after the components, below the band's area, with its caption in a
        // fixed 11-pixel font.
        const QRect divider(0, layout.dividerTop(index), bandWidth, layout.dividerHeight());
        painter.fillRect(divider, QColor(0xd4, 0xd0, 0xc8));
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawLine(divider.bottomLeft(), divider.bottomRight());
        painter.setPen(Qt::black);
        painter.setFont(dividerFont);
        // A band without a caption shows its class name from the fourth character on.
        const QString caption = band.Caption().isEmpty() ? band.className().mid(3) : band.Caption();
        painter.drawText(divider.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("  ^  ") + caption);
    }
    // While a divider is being dragged, a dashed outline of the divider follows the dragged
    // position.
    if (controller_.tool() == DesignerController::Tool::Divider) {
        QPen pen(Qt::black, 1, Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(0, controller_.draggedDividerTop(), width - 1, layout.dividerHeight() - 1);
    }
}

void DesignWorkspace::paintComponent(QPainter& painter, TppComponent& component) {
    const PixelBox box = controller_.boxOf(component);
    // One measurer is shared by every call.
    static const FontMetricsMeasurer measurer;
    bool painted = false;
    // The component draws itself as it prints: its own draw command, filled
    // from it as the engine fills it, handed to the renderer of its class.
    // A data-aware text has no value yet and shows its field's name instead.
    try {
        if (const ClassInfo* commandClass = component.CommandClass()) {
            std::unique_ptr<TppDrawCommand> command(
                dynamic_cast<TppDrawCommand*>(commandClass->create(nullptr)));
            if (command) {
                // PrintRect is replaced by the component's own millimetre edges only while
                // PropertiesToDrawCommand reads it. It is then put back, so the component's state
                // is as before painting.
                const TppPrintRect saved = component.PrintRect;
                component.PrintRect = {component.mmLeft(), component.mmTop(), component.mmRight(),
                                       component.mmBottom()};
                component.PropertiesToDrawCommand(*command);
                component.PrintRect = saved;
                // A text command with no text whose component has a data field shows the field's
                // name instead of an empty box.
                if (auto* text = dynamic_cast<TppDrawText*>(command.get());
                    text && text->Text.isEmpty() && !component.DataField().isEmpty())
                    text->Text = component.DataField();
                if (auto renderer = DrawCommandRenderers::instance().find(command->classInfo())) {
                    painter.save();
                    const WorkspaceLayout layout = controller_.layout();
                    const int band = controller_.bandIndex(component.Band());
                    // The command's coordinates are within its band, so the painter moves to the
                    // band's area top. A component whose band has no index draws from 0.
                    painter.translate(0, band >= 0 ? layout.areaTop(band) : 0);
                    DrawSurface surface(painter, screenResolution().pixelsPerInch(Axis::Horizontal),
                                        screenResolution().pixelsPerInch(Axis::Vertical), measurer, false);
                    // What a raster device works out before it renders: the box in its pixels.
                    command->DeviceLeft = surface.toPixels(command->Left(), Axis::Horizontal);
                    command->DeviceTop = surface.toPixels(command->Top(), Axis::Vertical);
                    command->DeviceRight =
                        surface.toPixels(command->Left() + command->Width(), Axis::Horizontal);
                    command->DeviceBottom =
                        surface.toPixels(command->Top() + command->Height(), Axis::Vertical);
                    renderer(surface, *command);
                    painter.restore();
                    painted = true;
                }
            }
        }
    } catch (const std::exception&) {
        // Any std::exception during creation or rendering falls back to the placeholder below.
        painted = false;
    }
    // The placeholder is used when there is no command class, the created object is not a draw
    // command, no renderer is registered, or an exception was caught.
    if (!painted) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        // Drawn at width - 1 and height - 1 so the outline stays within the component's box.
        painter.drawRect(box.left, box.top, box.width - 1, box.height - 1);
        painter.setPen(Qt::darkGray);
        painter.drawText(box.rect(), Qt::AlignCenter, component.Name());
    }
}

void DesignWorkspace::paintSelection(QPainter& painter) {
    const DesignerSelection& selection = controller_.selection();
    painter.setBrush(Qt::NoBrush);
    // With handles, only the primary component is marked. Otherwise every selected component gets
    // a dotted outline one pixel outside its box, and the primary also gets a small filled square
    // at its top-left corner.
    if (selection.showsHandles()) {
        const PixelBox box = controller_.boxOf(*selection.primary());
        painter.setPen(Qt::black);
        for (const QRect& handle : handleRects(box.rect()))
            painter.fillRect(handle, Qt::black);
    } else {
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1, Qt::DotLine));
        for (TppComponent* component : selection.components()) {
            const PixelBox box = controller_.boxOf(*component);
            painter.drawRect(box.left - 1, box.top - 1, box.width + 1, box.height + 1);
            if (component == selection.primary())
                painter.fillRect(QRect(box.left - 2, box.top - 2, 4, 4), Qt::darkGray);
        }
    }
    const DesignerController::Tool tool = controller_.tool();
    // While dragging or resizing, dashed boxes show where the tracked components would go.
    if (tool == DesignerController::Tool::Drag || tool == DesignerController::Tool::Resize) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        for (const PixelBox& box : controller_.trackedBoxes())
            painter.drawRect(box.left, box.top, box.width - 1, box.height - 1);
    }
    if (tool == DesignerController::Tool::RubberBand) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(controller_.rubberBandRect());
    }
}

void DesignWorkspace::mousePressEvent(QMouseEvent* event) {
    // Only the left button reaches the controller; others are dropped.
    if (event->button() != Qt::LeftButton)
        return;
    // Pressing takes focus so that the keys that follow come to this widget.
    setFocus();
    controller_.mousePress(toWorkspace(event->position().toPoint()), event->modifiers());
    update();
}

void DesignWorkspace::mouseMoveEvent(QMouseEvent* event) {
    // Every move is forwarded, with or without a button, and the widget repaints so the ruler
    // markers and tracked boxes follow.
    controller_.mouseMove(toWorkspace(event->position().toPoint()));
    update();
}

void DesignWorkspace::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    controller_.mouseRelease(toWorkspace(event->position().toPoint()));
    update();
}

void DesignWorkspace::keyPressEvent(QKeyEvent* event) {
    // The controller reports whether it used the key; otherwise the base class gets the event, so
    // the key can reach the parents.
    if (controller_.keyPress(event->key(), event->modifiers()))
        update();
    else
        QWidget::keyPressEvent(event);
}

bool DesignWorkspace::acceptsFields(const QMimeData* data, QPoint widget) const {
    // All three must hold: a callback is set, the data carries the field format, and the point
    // lies on a band, where bandAt is not negative.
    return onFieldsDropped && data && data->hasFormat(QString::fromLatin1(kFieldMimeType)) &&
           controller_.layout().bandAt(toWorkspace(widget).y()) >= 0;
}

void DesignWorkspace::dragEnterEvent(QDragEnterEvent* event) {
    // The same test on entering and on every move, so the cursor shows a refusal over dividers and
    // outside bands.
    if (acceptsFields(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignWorkspace::dragMoveEvent(QDragMoveEvent* event) {
    if (acceptsFields(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignWorkspace::dropEvent(QDropEvent* event) {
    const QPoint widget = event->position().toPoint();
    if (!acceptsFields(event->mimeData(), widget)) {
        event->ignore();
        return;
    }
    const QList<DraggedField> fields = draggedFields(event->mimeData());
    // Data with the right format but no decodable fields is refused rather than passed on empty.
    if (fields.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop point goes to the callback in workspace pixels, so the callback is independent of
    // zoom and rulers.
    onFieldsDropped(toWorkspace(widget), fields);
    update();
}
