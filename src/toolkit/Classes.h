/*
 * Defines the shared vocabulary of the component layer. Modifier and anchor flags are plain
 * unsigned bit values, so they combine with |, while alignment, drag and close choices are scoped
 * enums. Modal results and key codes are integer constants, and a shortcut packs a key and its
 * modifiers into one number. Events are std::function types, and those taking a reference (bool&,
 * TKey&, TCloseAction&) let the handler answer back to the caller.
 */
#pragma once
// Basic types of the component layer: events, mouse and key states, modal results.
#include <cstdint>
#include <functional>
#include <string>

// The virtual destructor makes the type polymorphic, so a Sender passed to an event can be tested
// with dynamic_cast.
class TObject {
public:
    virtual ~TObject() = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Each flag is its own bit, so one TShiftState holds several at once: Shift with Ctrl is 1 | 4 =
// 5.
enum TShiftStateFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = unsigned;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum class TDragMode { dmManual, dmAutomatic };

using TModalResult = int;
// mrNone is zero, so a result that was never set reads as false.
constexpr TModalResult mrNone = 0, mrOK = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;

// Key codes (the values of the usual virtual keys) and shortcuts: a key plus modifier bits.
using TKey = uint16_t;
constexpr TKey VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
               VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
               VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F2 = 113, VK_F12 = 123;
using TShortCut = uint32_t;
constexpr TShortCut scNone = 0;
// The key sits in the low 16 bits and the modifiers above them: ShortCut(VK_F2, ssCtrl) is 113 |
// (4 << 16) = 262257.
constexpr TShortCut ShortCut(TKey key, TShiftState shift = 0) {
    return key | (shift << 16);
}

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, TKey& Key, TShiftState Shift)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
