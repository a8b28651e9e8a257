// Greeting cards: the seasons of Japan (New Year, spring, summer, autumn, winter), birthdays,
// thanks and invitations, each written the way its language writes such a card. Japanese
// greetings run in vertical columns, as Japanese cards set them.
#include "contentpack/gen/templatekit.h"

namespace gen {
namespace {

// Text colour for the greetings and for the Japanese New Year name and message.
constexpr unsigned kInk = Bgr(40, 40, 40);
// Grey for the user's name lines and for the Japanese New Year address.
constexpr unsigned kGrey = Bgr(90, 90, 90);

// A card of a photo on the left and the greeting on the right, across or, in Japanese and when
// asked, in columns.
struct Greeting {
    // Frame image for photo A.
    const char* frame;
    // One text per language. The New Year card leaves the Japanese entry null, because its
    // Japanese case returns before reaching PhotoAndGreeting.
    Words title;
    Words message;
    // PhotoAndGreeting overwrites the vertical flag of its copy, so whatever this sets for that
    // flag is never used.
    TextLook titleLook;
    // Colour of the message only; the name is always grey here.
    unsigned messageColor;
    // May be null. In that case no illustration item is made and nothing is placed for it.
    const char* clipArt;
    // Passed straight to ClipArt as its third argument.
    unsigned clipColor;
    // Columns are used only when this is true and t.Japanese() holds. New Year passes false; the
    // four seasons pass true.
    bool verticalInJapanese;
};

void PhotoAndGreeting(TemplateKit& t, const Greeting& g)
{
    // The photo sits at the same place in both layouts; only the text items and the illustration
    // move.
    const std::string photo = t.Photo('A', g.frame);
    // For example, Spring in Japanese gets columns and Spring in German gets the across layout.
    // New Year never gets columns, because it passes false.
    const bool columns = g.verticalInJapanese && t.Japanese();
    // A copy, so the caller's Greeting stays unchanged while the vertical flag is set for this
    // call.
    TextLook titleLook = g.titleLook;
    titleLook.vertical = columns;
    const std::string title = t.Text("Title", {"Title", "見出し", "Titel", "Título", "Titre"}, g.title, titleLook);
    // In columns the message is set at 9 rather than 12, and its box below is only 180 wide (x
    // 990..1170). Its last flag follows columns, just as the title's vertical flag does.
    const std::string message = t.Text("Message", {"Message", "メッセージ", "Nachricht", "Mensaje", "Message"}, g.message,
                                       {Face::Serif, columns ? 9 : 12, 0, g.messageColor,
                                        columns ? 0 : 1, columns});
    const std::string name = t.UserName({Face::Serif, 9, 0, kGrey, columns ? 2 : 2, columns});
    // An empty string marks "no illustration", and it is tested before each placement below.
    const std::string art = g.clipArt ? t.ClipArt("Illustration", g.clipArt, g.clipColor) : std::string();
    t.Place(photo, At(36, 90, 760, 570));
    // The columns read right to left: title at x 1190..1335, then message at 990..1170, then name
    // at 850..970. Each runs down to y 980, with the illustration at the top left of the text.
    if (columns) {
        t.Place(title, CRect(1190, 40, 1335, 980));
        t.Place(message, CRect(990, 60, 1170, 980));
        t.Place(name, CRect(850, 560, 970, 980));
        if (!art.empty()) t.Place(art, At(820, 100, 150, 150));
    } else {
        // The across layout stacks title, message and name in one column, x 820..1340, right of
        // the photo that ends at x 796. The illustration is centred under the message: 1005 + 75 =
        // 1080, the column's middle.
        t.Place(title, CRect(820, 60, 1340, 400));
        t.Place(message, CRect(820, 430, 1340, 680));
        t.Place(name, CRect(820, 900, 1340, 980));
        if (!art.empty()) t.Place(art, At(1005, 715, 150, 150));
    }
}

}  // namespace

void AddCardTemplates(std::vector<TemplateEntry>& out)
{
    // Japanese users get a separate upright postcard built here. Every other language goes on to
    // PhotoAndGreeting.
    out.push_back({"card", "NewYear", {"New Year", "年賀状", "Neujahr", "Año Nuevo", "Nouvel An"}, [](TemplateKit& t) {
        if (t.Japanese()) {
            // An upright postcard: the photo above, the greeting in columns below it.
            t.Portrait();
            const std::string photo = t.Photo('A', "simple\\Gold.bmp");
            // Only the Japanese entries matter, since this branch runs only when t.Japanese() is
            // true. The Words lists here have just two entries.
            const std::string title = t.Text("Title", {"Title", "見出し"}, {"", "謹賀新年"},
                                             {Face::Serif, 34, 1, Bgr(190, 30, 40), 0, true});
            const std::string message = t.Text("Message", {"Message", "メッセージ"},
                                               {"", "旧年中は大変お世話になりました\n本年もどうぞよろしくお願いいたします\n\n元旦"},
                                               {Face::Serif, 9, 0, kInk, 0, true});
            const std::string name = t.UserName({Face::Serif, 10, 0, kInk, 2, true});
            // Only this Japanese card has an address item; the across layout never makes one.
            const std::string address = t.UserAddress({Face::Serif, 7, 0, kGrey, 2, true});
            const std::string plum = t.ClipArt("Plum", "seasons\\Plum.bmp");
            // The photo runs across the top and its bottom edge is at y 738. The text columns
            // start below it at y 780 and run right to left: title, message, name, address.
            t.Place(photo, At(52, 48, 920, 690));
            t.Place(title, CRect(810, 780, 960, 1330));
            t.Place(message, CRect(560, 790, 780, 1330));
            t.Place(name, CRect(420, 900, 520, 1330));
            t.Place(address, CRect(300, 900, 410, 1330));
            // The plum sits at the bottom left, x 60..280, clear of the columns, which begin at x
            // 300.
            t.Place(plum, At(60, 1080, 220, 220));
            // Returning here keeps the across card from also being built on the same sheet.
            return;
        }
        // The false last field keeps this card across in every language that reaches this line.
        PhotoAndGreeting(t, {"simple\\Gold.bmp",
                             {"Happy New Year", nullptr, "Frohes neues Jahr", "¡Feliz Año Nuevo!", "Bonne année"},
                             {"Wishing you health and happiness\nin the year ahead.", nullptr,
                              "Alles Gute, Gesundheit und Glück\nfür das neue Jahr!",
                              "Te deseamos salud y felicidad\nen el año que empieza.",
                              "Nos meilleurs vœux de bonheur\net de santé pour cette nouvelle année."},
                             {Face::Elegant, 30, 3, Bgr(170, 120, 20), 1}, kInk, "seasons\\Plum.bmp", 0, false});
    }});

    out.push_back({"card", "Spring", {"Spring", "春のたより", "Frühling", "Primavera", "Printemps"}, [](TemplateKit& t) {
        // Like Summer, Autumn and Winter, this passes true, so Japanese users get the column
        // layout.
        PhotoAndGreeting(t, {"decorated\\Blossoms.bmp",
                             {"Spring greetings", "桜のたより", "Frühlingsgrüße", "Saludos de primavera", "Joyeux printemps"},
                             {"The blossoms are out:\nwe hope spring finds you well.",
                              "桜の便りが届く季節となりました\nお元気でお過ごしのことと存じます",
                              "Die Kirschblüten sind da –\nwir hoffen, es geht euch gut!",
                              "Ya florecen los cerezos:\nesperamos que estéis muy bien.",
                              "Les cerisiers sont en fleurs :\nnous espérons que vous allez bien."},
                             {Face::Script, 26, 0, Bgr(200, 70, 120), 1}, kInk, "seasons\\Blossom.bmp", 0, true});
    }});

    out.push_back({"card", "Summer", {"Summer", "暑中見舞い", "Sommer", "Verano", "Été"}, [](TemplateKit& t) {
        PhotoAndGreeting(t, {"simple\\White.bmp",
                             {"Summer greetings", "暑中お見舞い\n申し上げます", "Sonnige Sommergrüße", "¡Feliz verano!",
                              "Bel été !"},
                             {"Sunny days and cool evenings\nto you and yours.",
                              "厳しい暑さが続きますが\nどうぞご自愛ください",
                              "Sonnige Tage und laue Abende\nwünschen wir euch!",
                              "Os deseamos días de sol\ny noches frescas.",
                              "Nous vous souhaitons des jours ensoleillés\net de douces soirées."},
                             {Face::Round, 24, 1, Bgr(20, 110, 190), 1}, kInk, "animals\\Goldfish.bmp", 0, true});
    }});

    out.push_back({"card", "Autumn", {"Autumn", "秋のたより", "Herbst", "Otoño", "Automne"}, [](TemplateKit& t) {
        PhotoAndGreeting(t, {"decorated\\Autumn.bmp",
                             {"Autumn greetings", "秋のたより", "Herbstgrüße", "Saludos de otoño", "Bel automne"},
                             {"The leaves are turning:\nwarm wishes for the season.",
                              "木々の葉も色づき始めました\n実りの秋をお楽しみください",
                              "Die Blätter färben sich bunt –\nherzliche Grüße zum Herbst.",
                              "Las hojas cambian de color:\nun abrazo en este otoño.",
                              "Les feuilles changent de couleur :\nbelle saison à vous."},
                             {Face::Elegant, 26, 2, Bgr(170, 70, 20), 1}, kInk, "seasons\\Leaves.bmp", 0, true});
    }});

    out.push_back({"card", "Winter", {"Winter", "寒中見舞い", "Weihnachten", "Fiestas", "Fêtes"}, [](TemplateKit& t) {
        PhotoAndGreeting(t, {"decorated\\Winter.bmp",
                             {"Season's Greetings", "寒中お見舞い\n申し上げます", "Frohe Weihnachten",
                              "¡Felices fiestas!", "Joyeuses fêtes"},
                             {"Peace and joy this holiday season\nand all through the new year.",
                              "寒さ厳しき折から\nくれぐれもお体を大切に",
                              "Frohe Festtage und ein gutes,\ngesundes neues Jahr!",
                              "Feliz Navidad y próspero\nAño Nuevo.",
                              "Joyeux Noël\net bonne année !"},
                             {Face::Elegant, 28, 1, Bgr(30, 80, 150), 1}, kInk, "seasons\\Snowman.bmp", 0, true});
    }});

    // Laid out directly rather than through PhotoAndGreeting, and no language switches to columns.
    // The photo is on the right, the title and two clip-art pieces are on the left, and the
    // message and name run along the bottom.
    out.push_back({"card", "Birthday", {"Birthday", "誕生日", "Geburtstag", "Cumpleaños", "Anniversaire"}, [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "decorated\\Party.bmp");
        const std::string title = t.Text("Title", {"Title", "見出し", "Titel", "Título", "Titre"},
                                         {"Happy Birthday!", "お誕生日\nおめでとう！", "Alles Gute\nzum Geburtstag!",
                                          "¡Feliz\ncumpleaños!", "Joyeux\nanniversaire !"},
                                         {Face::Script, 30, 1, Bgr(210, 40, 90), 1});
        const std::string message = t.Text("Message", {"Message", "メッセージ", "Nachricht", "Mensaje", "Message"},
                                           {"Wishing you a wonderful year\nfull of smiles.",
                                            "すてきな一年になりますように",
                                            "Ein wunderbares neues Lebensjahr\nvoller Lachen wünschen wir dir!",
                                            "¡Que pases un día genial\ny un año lleno de sonrisas!",
                                            "Plein de bonheur et de sourires\npour cette nouvelle année !"},
                                         {Face::Serif, 12, 2, kInk, 1});
        const std::string name = t.UserName({Face::Serif, 9, 2, kGrey, 2});
        const std::string balloons = t.ClipArt("Balloons", "celebration\\Balloons.bmp");
        const std::string cake = t.ClipArt("Cake", "celebration\\Cake.bmp");
        // The photo spans x 536..1336, so the title box, which ends at x 500, stays clear of it.
        t.Place(photo, At(536, 60, 800, 600));
        t.Place(title, CRect(40, 60, 500, 420));
        t.Place(balloons, At(60, 450, 200, 200));
        t.Place(cake, At(300, 470, 180, 180));
        // The message band ends at x 1000 and y 880. The name starts at x 1000, below and to the
        // right of it.
        t.Place(message, CRect(40, 720, 1000, 880));
        t.Place(name, CRect(1000, 900, 1335, 980));
    }});

    out.push_back({"card", "Thanks", {"Thank you", "お礼", "Danke", "Gracias", "Merci"}, [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "simple\\White.bmp");
        const std::string title = t.Text("Title", {"Title", "見出し", "Titel", "Título", "Titre"},
                                         {"Thank you", "ありがとう", "Danke schön", "¡Muchas gracias!", "Merci !"},
                                         {Face::Script, 32, 0, Bgr(130, 40, 110), 1});
        const std::string message = t.Text("Message", {"Message", "メッセージ", "Nachricht", "Mensaje", "Message"},
                                           {"Thank you so much for the lovely day.\nSee you again soon!",
                                            "先日はありがとうございました。\nまたお会いできる日を楽しみにしています。",
                                            "Vielen Dank für den schönen Tag!\nBis bald!",
                                            "¡Gracias por un día tan bonito!\n¡Hasta pronto!",
                                            "Merci pour cette belle journée !\nÀ très bientôt."},
                                           {Face::Serif, 11, 0, kInk, 0, false, 1});
        // Tinted with the same colour as the title above it.
        const std::string divider = t.ClipArt("Divider", "ornaments\\Divider.bmp", Bgr(130, 40, 110));
        const std::string name = t.UserName({Face::Serif, 9, 2, kGrey, 2});
        t.Place(photo, At(40, 100, 800, 600));
        t.Place(title, CRect(880, 80, 1340, 300));
        // The divider sits between the title, which ends at y 300, and the message, which starts
        // at y 420.
        t.Place(divider, CRect(900, 320, 1320, 389));
        t.Place(message, CRect(890, 420, 1340, 760));
        t.Place(name, CRect(890, 880, 1340, 960));
    }});

    out.push_back({"card", "Invitation", {"Invitation", "招待状", "Einladung", "Invitación", "Invitation"},
                   [](TemplateKit& t) {
        // The title spans the full width at the top; the details sit to the right of the photo,
        // which ends at x 680.
        const std::string title = t.Text("Title", {"Title", "見出し", "Titel", "Título", "Titre"},
                                         {"You're invited!", "パーティーのご案内", "Einladung", "¡Estás invitado!",
                                          "Invitation"},
                                         {Face::Elegant, 30, 1, Bgr(30, 70, 130), 1});
        const std::string photo = t.Photo('A', "decorated\\Stars.bmp");
        // Each of the five languages carries its own date, time and place text, so changing the
        // event means editing every entry.
        const std::string details = t.Text("Details", {"Details", "詳細", "Details", "Detalles", "Détails"},
                                           {"Saturday, June 14 at 3 pm\n27 Maple Street\nPlease reply by June 7.",
                                            "日時　6月14日（土）午後3時から\n場所　桜町公民館\nお返事は6月7日までにお願いします",
                                            "Samstag, 14. Juni, ab 15 Uhr\nLindenstraße 12, Berlin\nBitte antwortet bis zum 7. Juni.",
                                            "Sábado 14 de junio, a las 17:00\nCalle Mayor 8, Madrid\nConfirma antes del 7 de junio.",
                                            "Samedi 14 juin à 15 h\n12 rue des Lilas, Paris\nMerci de répondre avant le 7 juin."},
                                           {Face::Sans, 9, 0, kInk, 0});
        const std::string name = t.UserName({Face::Serif, 9, 2, kGrey, 2});
        // The sparkles take an explicit tint as their third argument, like the Thanks divider.
        const std::string sparkles = t.ClipArt("Sparkles", "celebration\\Sparkles.bmp", Bgr(220, 170, 40));
        t.Place(title, CRect(40, 30, 1335, 190));
        t.Place(photo, At(40, 230, 640, 480));
        t.Place(details, CRect(720, 300, 1340, 640));
        t.Place(sparkles, At(1180, 720, 150, 150));
        t.Place(name, CRect(720, 900, 1340, 980));
    }});
}

}  // namespace gen
