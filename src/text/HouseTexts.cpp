/*
 * Looks up a fixed text by its kind and a language number in a table built into the program. The
 * public functions all end in HouseTextViewIn, which picks the row and the column. Those ending in
 * Of take the language from the profile, and those returning a string copy the text. The views
 * point at string literals, so they stay valid for the whole run.
 */
#include "text/HouseTexts.h"

#include <array>
#include <cstddef>

#include "profile/DataCtrl.h"

namespace edgeball {

namespace {

// Each row must list all ten texts. A shorter row still compiles but ends in null pointers, and
// building a string_view from null is undefined behaviour.
constexpr int kLanguages = 10;
constexpr int kEnglish = 1;
using Row = std::array<const char*, kLanguages>;

// Korean, English, Japanese, Chinese, Russian, Spanish, French, Ukrainian, Vietnamese, Portuguese.
constexpr std::array<Row, 9> kTexts{{
    {"edgeball 하우스 광고", "An edgeball house ad", "edgeball のお知らせ広告", "edgeball 自家广告",
     "Реклама edgeball", "Anuncio de edgeball", "Annonce maison edgeball", "Реклама edgeball",
     "Quảng cáo của edgeball", "Anúncio da casa edgeball"},
    {"카운트다운이 끝나면 보상을 받습니다.", "Your reward comes when the countdown ends.",
     "カウントダウンが終わると報酬がもらえます。", "倒计时结束后即可获得奖励。",
     "Награда придёт, когда закончится отсчёт.", "Recibirás la recompensa al terminar la cuenta atrás.",
     "La récompense arrive à la fin du compte à rebours.", "Нагорода прийде, коли скінчиться відлік.",
     "Phần thưởng đến khi đếm ngược kết thúc.", "A recompensa chega quando a contagem terminar."},
    {"지금 닫으면 보상이 없습니다.", "Closing it now gives no reward.", "今閉じると報酬はありません。",
     "现在关闭将没有奖励。", "Если закрыть сейчас, награды не будет.", "Si lo cierras ahora, no hay recompensa.",
     "Le fermer maintenant ne rapporte rien.", "Якщо закрити зараз, нагороди не буде.",
     "Đóng bây giờ sẽ không có thưởng.", "Fechar agora não dá recompensa."},
    {"하우스 광고로 무료:", "Free with a house ad:", "お知らせ広告で無料：", "观看自家广告免费：",
     "Бесплатно за рекламу:", "Gratis con un anuncio:", "Gratuit avec une annonce :", "Безкоштовно за рекламу:",
     "Miễn phí khi xem quảng cáo:", "Grátis com um anúncio:"},
    {"이 기기에서는 구매할 수 없습니다.", "Purchases are not available on this device.",
     "この端末では購入できません。", "此设备无法购买。", "Покупки на этом устройстве недоступны.",
     "Las compras no están disponibles en este dispositivo.", "Les achats ne sont pas disponibles sur cet appareil.",
     "Покупки на цьому пристрої недоступні.", "Không thể mua trên thiết bị này.",
     "Compras não estão disponíveis neste dispositivo."},
    {"테스트 상점", "Test store", "テストストア", "测试商店", "Тестовый магазин", "Tienda de prueba",
     "Boutique de test", "Тестова крамниця", "Cửa hàng thử nghiệm", "Loja de teste"},
    {"실제 돈은 청구되지 않습니다.", "No money is charged.", "実際の料金はかかりません。", "不会收取任何费用。",
     "Деньги не списываются.", "No se cobra dinero.", "Aucun argent n'est débité.", "Гроші не списуються.",
     "Không bị tính tiền.", "Nenhum dinheiro é cobrado."},
    {"구매(테스트)", "Buy (test)", "購入（テスト）", "购买（测试）", "Купить (тест)", "Comprar (prueba)",
     "Acheter (test)", "Купити (тест)", "Mua (thử)", "Comprar (teste)"},
    {"취소", "Cancel", "キャンセル", "取消", "Отмена", "Cancelar", "Annuler", "Скасувати", "Hủy", "Cancelar"},
}};

}  // namespace

namespace {

// The enum's value is the row number, so the rows must keep the order of HouseText.
// TestStoreCancel is 8: language 5 gives "Cancelar", while language 12 falls back to column 1 and
// gives "Cancel".
std::string_view HouseTextViewIn(HouseText text, int language) {
    const auto row = static_cast<std::size_t>(text);
    // The cast to an unsigned type turns a negative value into a huge one, so this single test
    // covers both ends. The answer is then an empty view.
    if (row >= kTexts.size()) return {};
    const int column = language >= 0 && language < kLanguages ? language : kEnglish;
    return kTexts[row][static_cast<std::size_t>(column)];
}

}  // namespace

std::string HouseTextIn(HouseText text, int language) { return std::string(HouseTextViewIn(text, language)); }

std::string_view HouseTextViewOf(HouseText text) {
    // The language is read on every call, so a change in the profile shows in the next text asked
    // for. Without a profile the text is English.
    return HouseTextViewIn(text, DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->Language) : kEnglish);
}

std::string HouseTextOf(HouseText text) { return std::string(HouseTextViewOf(text)); }

}  // namespace edgeball
