/*
 * Maps a category picture's index to its name in the user's language. QT_TR_NOOP only marks each
 * name for the translation tools, and tr translates it in this class's context each time Name is
 * called.
 */
#include "uCategoryPictureNames.h"

#include <array>

QString TCategoryPictureNames::Name(int index)
{
    // In the pictures' fixed order (resources/pictures/category/NN.svg).
    static constexpr std::array PictureNames = {
        QT_TR_NOOP("筆記型電腦"), QT_TR_NOOP("螢幕"),     QT_TR_NOOP("網路"),
        QT_TR_NOOP("地球"),       QT_TR_NOOP("資料夾"),   QT_TR_NOOP("音符"),
        QT_TR_NOOP("工具"),       QT_TR_NOOP("放大鏡"),   QT_TR_NOOP("硬碟"),
        QT_TR_NOOP("光碟"),       QT_TR_NOOP("隨身碟"),   QT_TR_NOOP("播放鍵"),
        QT_TR_NOOP("收納箱"),     QT_TR_NOOP("遊戲手把"), QT_TR_NOOP("文件"),
        QT_TR_NOOP("試算表"),     QT_TR_NOOP("長條圖"),   QT_TR_NOOP("圖片"),
        QT_TR_NOOP("場記板"),     QT_TR_NOOP("對話泡泡"), QT_TR_NOOP("信封"),
        QT_TR_NOOP("盾牌"),       QT_TR_NOOP("鎖頭"),     QT_TR_NOOP("齒輪"),
        QT_TR_NOOP("星星"),       QT_TR_NOOP("愛心"),     QT_TR_NOOP("房子"),
        QT_TR_NOOP("時鐘"),       QT_TR_NOOP("月曆"),     QT_TR_NOOP("書本"),
        QT_TR_NOOP("程式碼"),     QT_TR_NOOP("終端機"),   QT_TR_NOOP("資料庫"),
        QT_TR_NOOP("雲朵"),       QT_TR_NOOP("下載"),     QT_TR_NOOP("印表機"),
        QT_TR_NOOP("相機"),       QT_TR_NOOP("電話"),     QT_TR_NOOP("地圖"),
        QT_TR_NOOP("計算機"),     QT_TR_NOOP("調色盤"),   QT_TR_NOOP("人物"),
        QT_TR_NOOP("燒瓶"),       QT_TR_NOOP("燈泡"),     QT_TR_NOOP("拼圖"),
    };
    // The table holds 45 names, so indices 0 to 44 are valid. For example, -1 or 45 gives an empty
    // string rather than reading outside the array.
    if (index < 0 || index >= int(PictureNames.size()))
        return {};
    // The name is translated at the call and not stored, so a language loaded later applies from
    // the next call on.
    return tr(PictureNames[size_t(index)]);
}
