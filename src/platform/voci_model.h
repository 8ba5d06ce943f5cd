#pragma once
// The items of a long list box as a Qt item model: each text is asked of a function when the box
// shows or reads it, so a list of thousands of items costs nothing to fill. `aggiorna` sets the
// number of items and has the box read them afresh.
#include <QAbstractListModel>
#include <functional>
#include <string>

namespace plat {

class VociModel : public QAbstractListModel {
    Q_OBJECT
  public:
    // The text of item i, from 0; asked only for 0 <= i < the count of the last `aggiorna`.
    using Testo = std::function<std::string(int i)>;

    explicit VociModel(Testo testo, QObject* parent = nullptr);

    void aggiorna(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    Testo testo_;
    int count_ = 0;
};

}  // namespace plat
