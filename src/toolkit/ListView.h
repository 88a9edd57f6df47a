#pragma once
// List view model (report view): rows with a caption, sub-items, data, image and selection.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"

class TListView;
class TListItem;
class TImageList;

// The sub-items of a row (columns 2 and following).
class TSubItems {
public:
    int Count() const { return static_cast<int>(texts_.size()); }
    const std::string& operator[](int i) const { return texts_.at(i); }
    const std::string& Strings(int i) const { return texts_.at(i); }
    void Set(int i, const std::string& s);
    void Add(const std::string& s);
    void Clear();
    const std::vector<std::string>& All() const { return texts_; }

private:
    friend class TListItem;
    explicit TSubItems(TListItem* item) : item_(item) {}
    TListItem* item_;
    std::vector<std::string> texts_;
};

class TListItem {
public:
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    TListView* ListView() const { return list_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    TSubItems& SubItems() { return subItems_; }
    const TSubItems& SubItems() const { return subItems_; }
    void* Data = nullptr;
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);
    int Index() const { return index_; }
    bool Selected() const;
    void SetSelected(bool v);
    // The row's rectangle in its list's client coordinates.
    TRect DisplayRect() const;
    int Left() const { return DisplayRect().Left; }
    int Top() const { return DisplayRect().Top; }
    void Delete();

private:
    friend class TListItems;
    friend class TSubItems;
    friend class TListView;
    explicit TListItem(TListView* list) : list_(list), subItems_(this) {}
    void Changed();

    TListView* list_;
    std::string caption_;
    TSubItems subItems_;
    int imageIndex_ = -1;
    int index_ = 0;
};

class TListItems {
public:
    explicit TListItems(TListView* list) : list_(list) {}
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Item(int i) const { return items_.at(i).get(); }
    TListItem* operator[](int i) const { return Item(i); }
    TListItem* Add() { return Insert(Count()); }
    // A new row at index, before the row that stood there.
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;

private:
    friend class TListView;
    TListView* list_;
    std::vector<std::unique_ptr<TListItem>> items_;
};

struct TListColumn {
    std::string Caption;
    int Width = 50;
    TAlignment Alignment = TAlignment::taLeftJustify;
};

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// The widget set's side of a list view.
class TListViewPeer : public TControlPeer {
public:
    virtual void ItemInserted(int index) = 0;
    virtual void ItemRemoved(int index) = 0;
    virtual void ItemChanged(int index) = 0;
    virtual void SelectionChanged() = 0;
    virtual void Reset() = 0;
    virtual TListItem* ItemAt(int x, int y) = 0;
    virtual TRect ItemRect(int index) = 0;
};

class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner = nullptr);
    ~TListView() override;

    TListItems& Items() { return items_; }
    const TListItems& Items() const { return items_; }
    std::vector<TListColumn> Columns;

    TListItem* Selected() const { return selected_; }
    // Makes item the selected row (null: none); raises OnSelectItem for the row left and the row taken.
    void SetSelected(TListItem* item);
    void ClearSelection() { SetSelected(nullptr); }

    // The row under the client point, or null (asked of the widget set).
    TListItem* GetItemAt(int x, int y) const;
    TRect ItemRect(const TListItem* item) const;

    TViewStyle ViewStyle = TViewStyle::vsReport;
    bool RowSelect = false;
    bool MultiSelect = false;
    bool ReadOnly = false;
    bool GridLines = false;
    bool HotTrack = false;
    bool HandPointHotTrack = false;
    TImageList* SmallImages = nullptr;
    // Geometry used when no widget set answers (tests).
    int HeaderHeight = 20;
    int RowHeight = 17;

    std::function<void(TObject* Sender, TListItem* Item, bool Selected)> OnSelectItem;

    // Called by the widget set when the user selects a row (null: none).
    void SelectionFromWidget(TListItem* item);

private:
    friend class TListItem;
    friend class TListItems;
    TListViewPeer* ListPeer() const { return static_cast<TListViewPeer*>(Peer()); }
    void ChangeSelection(TListItem* item, bool notifyPeer);

    TListItems items_;
    TListItem* selected_ = nullptr;
};
