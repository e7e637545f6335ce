#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CDeskHostView;
class CWaylandFramePause;
class QScreen;

// The desktop host on Wayland: one window per output, each a layer surface
// of its output showing the output's part of the desktop page, made and
// dropped as outputs come and go. The slide show of the output that holds
// the picture frame pauses while the compositor does not show it.
class CDeskHostOutputs : public QObject
{
    Q_OBJECT
public:
    using ViewMaker = std::function<std::unique_ptr<CDeskHostView>()>;

    // `layer` is the layer-shell layer the windows go on ("background" or
    // "bottom"); `makeView` makes a view with its page not yet asked for.
    CDeskHostOutputs(ViewMaker makeView, const QString& layer, QObject* parent = nullptr);
    ~CDeskHostOutputs() override;

    // Makes the windows of the present outputs and follows the outputs.
    void Start();

    // In the order of the outputs.
    std::vector<CDeskHostView*> Views() const;
    CDeskHostView* ViewOn(QScreen* screen) const;

private:
    void AddOutput(QScreen* screen);
    void RemoveOutput(QScreen* screen);
    void PlaceParts();

    ViewMaker m_makeView;
    QString m_strLayer;
    std::map<QScreen*, std::unique_ptr<CDeskHostView>> m_views;
    std::unique_ptr<CWaylandFramePause> m_pause;
};
