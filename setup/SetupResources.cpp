/*
 * Supplies the installer's texts by number, from a built-in French table or from an English file
 * loaded over it. The English file holds tab-separated lines: "S", an id and a text for a string,
 * or "D", a template id, a control id and a text for a dialog control. LoadEnglish parses these
 * into strings_ and dialogs_ and sets english_ only when the whole file is accepted. String then
 * looks in the English table first and falls back to French for any id it lacks, while DialogText
 * gives texts only in English mode. Resources() hands every caller the same instance, so one load
 * changes what all later lookups return.
 */
#include "setup/SetupResources.h"

#include "platform/TextFile.h"

#include <charconv>

namespace setup {
namespace {

// The whole field must be the number: "12", but not "12a", " 12", "+12" or an empty field, and a
// value beyond int's range fails too.
bool ParseInt(std::string_view text, int& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Only the two characters backslash and n become a newline; every other backslash, including one
// at the very end, is kept as it stands.
std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Splits at no more than fields - 1 tabs, so the last field keeps any further tabs: "5\tA\tB" with
// 2 fields gives "5" and "A\tB". With fewer tabs, fewer fields come back, and the caller checks
// the count.
std::vector<std::string_view> SplitTabs(std::string_view line, std::size_t fields)
{
    std::vector<std::string_view> out;
    while (out.size() + 1 < fields) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            break;
        out.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    out.push_back(line);
    return out;
}

}  // namespace

// Built on the first call and kept for the program's life. It is also the fallback for every id
// that the English file does not define.
const std::map<int, std::string>& FrenchStrings()
{
    static const std::map<int, std::string> strings = {
        {109, "filelist.txt"},
        {110, "Impossible d'extraire la liste des fichiers à installer !"},
        {111, "Le fichier de données a été créé avec succès."},
        {112, "Erreur ! Le fichier %s n'a pu être copié. Souhaitez-vous poursuivre l'installation ?"},
        {501, "eula_fr.txt"},
        {502, "Le fichier de licence est introuvable !"},
        {503, "Mise à jour du registre Windows..."},
        {504, "Création du raccourcis vers l'application..."},
        {505, "Copie de %s..."},
        {506, "Horavel 2.0"},
        {507, "Logiciel de création de cadrans solaires"},
        {508, "Manuel du logiciel Horavel"},
        {509, "Documentation du logiciel en Français"},
        {510, "\\help\\fr"},
        {511, "Site web du logiciel"},
        {512, "Le site Internet du logiciel Horavel"},
        {513, "Fichier cadran solaire Horavel"},
        {514, "Base des lieux Horavel"},
        {516, "Impossible d'ouvrir le fichier de données %s."},
        {517, "lisezmoi.html"},
        {518, "https://horavel.example.org/telechargement.html"},
        {519, "https://horavel.example.org/"},
        {520, "Veuillez consulter périodiquement le site Internet du logiciel pour vous tenir au courant des "
              "évolutions."},
        {522, "ATTENTION ! Il manque un fichier essentiel pour pouvoir lancer l'installation (setup.dat). "
              "Impossible de continuer."},
        {525, "La désinstallation est terminée. Le logiciel Horavel a été supprimé de votre ordinateur."},
        {526, "Attention, le fichier de langue demandé n'a pas pu être chargé. L'installation va se pursuivre en "
              "français. Vous pourrez ensuite changer la langue du logiciel Horavel en allant dans le menu Options. "},
        {527, "ERREUR ! L'installation ne peut s'exécuter. Le logiciel a peut-être été partiellement ou totalement "
              "désinstallé auparavant. Supprimez les fichiers manuellement s'il en reste, ou réinstallez le logiciel "
              "pour pouvoir le désinstaller proprement. "},
        {528, "Erreur ! Le fichier de données %s est endommagé. L'installation est interrompue."},
        {529, "Erreur ! Le dossier d'installation %s n'a pas pu être créé."},
        {530, "Erreur ! Les types de fichiers et les informations de désinstallation n'ont pas pu être enregistrés. "
              "L'installation est interrompue."},
        {531, "Erreur ! Le dossier %s est un lien vers un autre dossier ; rien n'est installé au travers d'un "
              "lien. L'installation est interrompue."},
        {532, "Veuillez indiquer le dossier d'installation par son chemin complet, commençant par /."},
        {533, "Erreur ! Des fichiers installés dans %s n'ont pas pu être supprimés. Les informations de "
              "désinstallation sont conservées : relancez la désinstallation une fois le problème réglé."},
        {534, "Horavel 2.0 est déjà installé dans le dossier %s. Désinstallez-le d'abord, ou choisissez ce "
              "dossier pour le mettre à jour."},
        {535, "Erreur ! Les raccourcis du menu Programmes n'ont pas pu être créés. L'installation est interrompue."},
        {536, "Attention ! L'installation dans %s est incomplète : ces fichiers n'ont pas pu être copiés :"},
        {537, "Installation incomplète : des fichiers manquent."},
        {538, "Erreur ! Le dossier %s ne contient pas d'installation de Horavel 2.0 : aucun de ses fichiers n'est "
              "supprimé."},
        {539, "Une autre installation ou désinstallation de Horavel est en cours. Cliquez sur OK pour attendre "
              "qu'elle se termine avant de continuer, ou sur Annuler pour abandonner."},
        {540, "En attente de la fin de l'autre installation ou désinstallation de Horavel..."},
        {541, "Ces fichiers de %s, que vous avez modifiés, sont conservés et restent utilisés par Horavel ; "
              "ceux de cette version sont installés à côté, sous le nom indiqué entre parenthèses :"},
    };
    return strings;
}

std::string CSetupResources::String(int id) const
{
    // An English string is used only while english_ is set. An id missing there, or in French
    // mode, is looked up in the French table, and an id found in neither gives an empty string.
    if (english_)
        if (auto it = strings_.find(id); it != strings_.end())
            return it->second;
    const auto& french = FrenchStrings();
    auto it = french.find(id);
    return it == french.end() ? std::string() : it->second;
}

std::string CSetupResources::Format(int id, std::string_view argument) const
{
    std::string text = String(id);
    // Only the first "%s" is replaced, and the argument goes in verbatim. A text with no "%s"
    // comes back unchanged, without the argument.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

std::string CSetupResources::DialogText(int templateId, int controlId) const
{
    // French mode gives no dialog texts at all, and a pair missing from the English file gives an
    // empty string, not a French one.
    if (!english_)
        return {};
    auto it = dialogs_.find({templateId, controlId});
    return it == dialogs_.end() ? std::string() : it->second;
}

// Fails on the first malformed line, keeping whatever came before it; LoadEnglish clears that
// part. A later line with the same id replaces the earlier one.
bool CSetupResources::ParseLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        // Blank lines and lines starting with '#' are comments. Any other line must start with "S"
        // or "D" followed by a tab.
        if (line.empty() || line.front() == '#')
            continue;
        if (line.starts_with("S\t")) {
            // "S\t5\t" gives an empty text for id 5, but "S\t5" has only one field and fails the
            // file.
            const auto fields = SplitTabs(std::string_view(line).substr(2), 2);
            int id = 0;
            if (fields.size() != 2 || !ParseInt(fields[0], id))
                return false;
            strings_[id] = Unescape(fields[1]);
        } else if (line.starts_with("D\t")) {
            const auto fields = SplitTabs(std::string_view(line).substr(2), 3);
            int templateId = 0, controlId = 0;
            if (fields.size() != 3 || !ParseInt(fields[0], templateId) || !ParseInt(fields[1], controlId))
                return false;
            dialogs_[{templateId, controlId}] = Unescape(fields[2]);
        } else {
            return false;
        }
    }
    return true;
}

bool CSetupResources::LoadEnglish(const std::filesystem::path& file)
{
    // Clears the tables first, so a second load never mixes with what an earlier one left.
    UseFrench();
    std::vector<std::string> lines;
    // A file of nothing but comments parses cleanly but fills neither table, and it is rejected
    // like a bad file.
    if (!textfile::ReadLines(file, lines) || !ParseLines(lines) || (strings_.empty() && dialogs_.empty())) {
        UseFrench();
        return false;
    }
    english_ = true;
    return true;
}

void CSetupResources::UseFrench()
{
    english_ = false;
    strings_.clear();
    dialogs_.clear();
}

CSetupResources& Resources()
{
    // Built on the first call and shared by every caller.
    static CSetupResources resources;
    return resources;
}

}  // namespace setup
