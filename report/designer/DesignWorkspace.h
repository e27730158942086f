#pragma once

#include "FieldDrag.h"

#include <QWidget>
#include <functional>

class DesignerController;
class TppComponent;

// The design page's drawing surface: rulers, bands with their dividers,
// the grid and the components as they print, with the selection, rubber
// band and dragged boxes over them. Everything it knows and does comes from
// the controller; it only turns widget coordinates into workspace ones.
class DesignWorkspace : public QWidget {
    Q_OBJECT
public:
    // Rulers take this many pixels at the left and the top.
    static constexpr int kRulerSize = 20;

    explicit DesignWorkspace(DesignerController& controller, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The workspace drawn at 50 to 400 percent, rulers and all; the report
    // and every edit stay in the workspace's own pixels.
    static constexpr int kMinZoom = 50;
    static constexpr int kMaxZoom = 400;
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // The next step of the zoom ladder up or down.
    void zoomIn();
    void zoomOut();
    void setRulersVisible(bool visible);
    bool rulersVisible() const { return rulers_; }
    // Workspace pixels to widget pixels and back, at the zoom.
    QPoint toWidget(QPoint workspace) const;
    QPoint toWorkspace(QPoint widget) const;

    void layoutChanged();

    // Fields dropped from the data tree, at a workspace point on a band.
    std::function<void(QPoint, const QList<DraggedField>&)> onFieldsDropped;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Ctrl with the wheel zooms; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;

signals:
    void zoomChanged(int percent);

private:
    void paintRulers(QPainter& painter);
    void paintBands(QPainter& painter);
    void paintComponent(QPainter& painter, TppComponent& component);
    void paintSelection(QPainter& painter);
    int origin() const { return rulers_ ? kRulerSize : 0; }
    // Fields are taken only from the data tree, and only onto a band.
    bool acceptsFields(const QMimeData* data, QPoint widget) const;

    double scale() const { return zoom_ / 100.0; }

    DesignerController& controller_;
    bool rulers_ = true;
    int zoom_ = 100;
};
