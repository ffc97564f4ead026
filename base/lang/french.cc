// French texts.
// The space before "?" and ":" is a no-break space (U+00A0), as French typography
// wants, so that a wrapped line never starts with the mark.
#include "base/lang/tables.h"

namespace {
// Gives the French wording for the same ids, in the same order, as the English and Chinese tables,
// and exposes it as kFrenchTable. Shortcut letters come from the French words, so they differ from
// the English ones: P for "&Précédent", S for "&Suivant", O for "&Oui". Each & stands before a
// plain ASCII letter, which is one byte in UTF-8, where an accented letter takes two.
// IDS_CONSOLE_YESNO shows "o/n" to agree with Oui and Non, so the code that reads the answer has
// to accept the letters shown here. An editor that turns no-break spaces into ordinary ones
// changes these texts without any visible sign.
const MessageText kTexts[] = {
    {"IDS_WIZARD_BACK", "< &Précédent"},
    {"IDS_WIZARD_NEXT", "&Suivant >"},
    {"IDS_WIZARD_FINISH", "&Terminer"},
    {"IDS_WIZARD_CANCEL", "Annuler"},
    {"IDS_ACCEPT_CANCEL", "Voulez-vous vraiment annuler l'installation ?"},
    {"IDS_ACCEPT_STOP", "Arrêter l'installation et annuler ce qui a déjà été copié ?"},
    {"IDS_TITLE_INSTALLER", "Installation de la configuration"},
    {"IDS_PREPARECOPY", "Préparation de la copie..."},
    {"IDS_INSTALL_ERROR", "Erreur d'installation"},
    {"IDS_ERROR_NOSOURCE", "Fichier de distribution tavikv8.efd introuvable."},
    {"IDS_ERROR_NOTARGET",
     "L'installation des modèles dans le répertoire courant n'est pas prise en charge."},
    {"IDS_ERROR_NOSPACE", "Espace disque insuffisant dans le répertoire Temp."},
    {"IDS_CHOOSEDIR_FOLDER", "&Dossier :"},
    {"IDS_CHOOSEDIR_TITLE", "Choisir un répertoire"},
    {"IDR_MAINFRAME", "Installation de la configuration"},
    {"IDS_SETUP_EMPTYTARGET", "Indiquez un chemin valide vers le répertoire des modèles."},
    {"IDS_INSTALL_FINISH", "Copie terminée..."},
    {"IDS_ERROR_DAMAGEDSOURCE",
     "Le fichier de distribution tavikv8.efd est endommagé ou n'est pas destiné à ce programme "
     "d'installation."},
    {"IDS_DEFPRODUCT", "<Produit>"},
    {"IDS_DEFPROVIDER", "<Éditeur>"},
    {"IDS_SUCCESS_FINISH", "La configuration a été installée avec succès."},
    {"IDS_SUCCESS_OPENDESCR", "&Ouvrir la description du paquet"},
    {"IDS_PROGRESS_START", "Copie des fichiers en cours..."},
    {"IDS_ERROR_FINISH",
     "Une erreur s'est produite pendant l'installation. L'installation a été annulée. Le "
     "répertoire des modèles n'a pas été modifié."},
    {"IDS_CANCEL_FINISH",
     "L'installation a été annulée. Le répertoire des modèles n'a pas été modifié."},
    {"IDS_BROWSE_SELDIR", "Répertoire sélectionné :"},
    {"IDS_BROWSE_OK", "Sélectionner"},
    {"IDS_BROWSE_CANCEL", "Annuler"},
    {"IDS_WELCOME_TITLE", "Bienvenue dans le programme d'installation du produit"},
    {"IDS_SETUP_EXISTEDTARGET",
     "Le répertoire d'installation contient des fichiers susceptibles d'être modifiés pendant "
     "l'installation. Voulez-vous continuer ?"},
    {"IDS_DESTINATION_PROMPT",
     "Indiquez le chemin du répertoire des modèles. Le programme d'installation installera les "
     "modèles et les fichiers de configuration dans le répertoire indiqué."},
    {"IDS_TEMPLATE_CATALOG", "Répertoire des modèles :"},
    {"IDS_INSTALL_ROLLBACK", "Annulation des modifications..."},
    {"IDS_ERROR_NAMECHARSET",
     "Un nom de fichier de la distribution tavikv8.efd ne peut pas être écrit exactement dans le "
     "codage de caractères des paramètres régionaux du système. Rien n'a été installé. Lancez le "
     "programme d'installation avec des paramètres régionaux UTF-8."},
    {"IDS_ERROR_KITCHECKSUM",
     "Le fichier de distribution tavikv8.efd est endommagé : il ne correspond pas à son fichier de "
     "somme de contrôle tavikv8.efd.sha256. Téléchargez à nouveau la distribution."},
    {"IDS_CONSOLE_NODISPLAY",
     "Impossible d'ouvrir un affichage ; l'installation continue dans le terminal."},
    {"IDS_CONSOLE_USAGE",
     "Utilisation : tavik-setup [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "          ou: setup [usecwd] [-S] [-L<code>] [--console] [--target DIR] [--kit PATH]\n"
     "  usecwd        chercher tavikv8.efd dans le répertoire courant et non à côté "
     "du programme\n"
     "  -S            installer sans poser de questions dans le répertoire proposé ou "
     "indiqué\n"
     "  -L<code>      langue de l'interface, par exemple -Lde ; les options d'une "
     "lettre placées après elle ne sont pas lues, -S se place donc avant\n"
     "  --console     installer dans le terminal plutôt que dans la fenêtre\n"
     "  --target DIR  le répertoire des modèles où installer\n"
     "  --kit PATH    le fichier de distribution à installer, ou le répertoire qui contient "
     "tavikv8.efd\n"
     "  --help        afficher cette aide\n"
     "  --version     afficher la version du programme\n"
     "Sans affichage, l'installation se poursuit dans le terminal ; sans terminal pour "
     "poser les questions, -S est nécessaire.\n"
     "Code de sortie d'une installation dans le terminal : 0 installé (même si un "
     "fichier du lanceur n'a pas pu être écrit), 1 échec, modifications annulées, 2 non préparé "
     "(paquet, espace, répertoire, pas de terminal sans -S) ou appel incorrect, 3 "
     "annulé par l'utilisateur, 4 une autre installation dans ce répertoire est en "
     "cours."},
    {"IDS_CONSOLE_ACCEPT",
     "Appuyez sur Entrée pour accepter le répertoire proposé, ou saisissez-en un autre (Tab "
     "complète les noms)."},
    {"IDS_CONSOLE_YESNO", "o/n"},
    {"IDS_CONSOLE_DESCRIPTION", "Description du paquet :"},
    {"IDS_INSTALL_KEPTBACKUP",
     "Les fichiers qui n'ont pas pu être remis en place sont conservés dans ce dossier :"},
    {"IDS_INSTALL_NOTAFILE",
     "Là où la distribution installe un fichier, le répertoire des modèles contient un dossier ou "
     "un "
     "fichier spécial. Cet élément n'a pas été modifié :"},
    {"IDS_INSTALL_BUSY",
     "Une autre installation dans ce répertoire des modèles est en cours. Réessayez lorsqu'elle "
     "sera terminée."},
    {"IDS_ERROR_TEMPWRITE",
     "La distribution n'a pas pu être décompressée : le répertoire temporaire n'est pas "
     "accessible en écriture ou manque d'espace libre :"},
    {"IDS_RECOVERY_DONE",
     "Une installation précédente a été interrompue. Ses modifications dans ce répertoire des "
     "modèles ont été annulées :"},
    {"IDS_RECOVERY_UNREADABLE",
     "Le journal d'une installation interrompue n'a pas pu être lu et a été laissé tel quel :"},
    {"IDS_RECOVERY_RUNNING",
     "Réparation d'une installation interrompue dans ce répertoire des modèles :"},
    {"IDS_BUTTON_YES", "&Oui"},
    {"IDS_BUTTON_NO", "&Non"},
    {"IDS_BUTTON_OK", "OK"},
    {"IDS_WELCOME_PATTERN", "%1 %2 (%3)."},
    {"IDS_WIZARD_DIRECTORY", "&Répertoire des modèles :"},
    {"IDS_TEMPLATES_UPTODATE", "Les modèles sont à jour."},
    {"IDS_DRYRUN_SUMMARY",
     "Simulation, rien n'a été modifié : %1 nouveaux fichiers, %2 fichiers plus "
     "anciens seraient remplacés, %3 fichiers seraient conservés (aussi récents "
     "ou plus récents)."},
    {"IDS_DRYRUN_WOULDFAIL", "Simulation, rien n'a été modifié : l'installation échouerait."},
    {"IDS_DRYRUN_NOFOLDER",
     "Là où le kit a besoin d'un dossier pour ce fichier, le répertoire des "
     "modèles contient un fichier :"},
    {"IDS_DRYRUN_NOPERMISSION",
     "Pas d'autorisation d'écrire ce fichier dans le répertoire des modèles :"},
    {"IDS_CONSOLE_USAGE_SCRIPTS",
     "  --dry-run     déterminer pour chaque fichier ce que ferait une "
     "installation, sans rien modifier\n"
     "  --list        une ligne par fichier du kit, avec ce qui est fait ou "
     "serait fait\n"
     "  --json        un rapport pour les scripts sur la sortie standard (voir "
     "man tavik-setup)\n"
     "Une simulation se termine avec le code de sortie qu'aurait l'installation."
     " Avec --json, 5 au lieu de 0 si le rapport n'a pas pu être écrit."},
    {"IDS_UNDO_INCOMPLETE",
     "Les modifications de l'installation dans ce répertoire des modèles n'ont pas toutes pu "
     "être annulées. Son journal est conservé et le programme d'installation réessaiera à "
     "son prochain démarrage :"},
    {"IDS_UNDO_LEFT",
     "Ces chemins ont été modifiés par quelqu'un d'autre après l'installation et ont été "
     "laissés tels quels :"},
    {"IDS_CONSOLE_UNKNOWNOPTION", "Option inconnue :"},
    {"IDS_CONSOLE_NOTERMINAL",
     "Aucun terminal ne permet de poser les questions : rien n'a été installé. Lancez "
     "le programme d'installation avec -S pour installer sans questions dans le "
     "répertoire proposé (ou celui donné par --target)."},
    {"IDS_LAUNCHER_UNWRITTEN",
     "Les modèles sont installés, mais ce fichier du lanceur n'a pas pu être écrit : "
     "le lanceur ne les trouvera pas :"},
    {"IDS_TEMP_SPACE", "Espace nécessaire : {needed} ; libre : {free}."},
    {"IDS_FAILURE_CANNOTCREATE", "Impossible de créer :"},
    {"IDS_FAILURE_NOPERMISSION", "Pas de droit d'écriture ici :"},
    {"IDS_FAILURE_NOSPACE", "Plus d'espace libre sur le disque pour ce fichier :"},
    {"IDS_FAILURE_FILEFORFOLDER", "Un fichier se trouve là où un répertoire est nécessaire :"},
    {"IDS_FAILURE_DISKERROR", "Le disque a signalé une erreur de lecture ou d'écriture ici :"},
    {"IDS_CHECKSUM_DIRECTORY",
     "Le fichier de somme de contrôle de la distribution est un dossier, pas un fichier. "
     "Rien n'a été installé :"},
    {"IDS_CHECKSUM_SPECIAL",
     "Le fichier de somme de contrôle de la distribution est un tube, un périphérique ou un "
     "socket, pas un fichier. Rien n'a été installé :"},
    {"IDS_CHECKSUM_UNREADABLE",
     "Le fichier de somme de contrôle de la distribution ne peut pas être lu (droits "
     "insuffisants ou erreur de lecture). Rien n'a été installé :"},
    {"IDS_CHECKSUM_BROKENLINK",
     "Le fichier de somme de contrôle de la distribution est un lien symbolique qui ne mène "
     "à aucun fichier. Rien n'a été installé :"},
    {"IDS_CHECKSUM_EMPTY",
     "Le fichier de somme de contrôle de la distribution est vide. Rien n'a été installé :"},
    {"IDS_CHECKSUM_NOTSUM",
     "Le fichier de somme de contrôle de la distribution ne contient pas de ligne de somme "
     "de contrôle SHA-256. Rien n'a été installé :"},
    {"IDS_CONSOLE_USAGE_SIGNATURE",
     "  --trusted-key FILE\n"
     "                faire aussi confiance à cette clé publique minisign pour vérifier la signature de la distribution\n"
     "  --require-signature\n"
     "                refuser une distribution sans signature d'une clé de confiance"},
    {"IDS_SIGNATURE_BAD",
     "La distribution ne correspond pas à sa signature : la distribution ou son fichier de "
     "signature a été modifié après la signature. Rien n'a été installé :"},
    {"IDS_SIGNATURE_UNTRUSTED",
     "La distribution est signée avec une clé qui ne fait pas partie des clés de confiance. "
     "Rien n'a été installé :"},
    {"IDS_SIGNATURE_MISSING",
     "La distribution n'a pas de signature, alors que l'administrateur en exige une. Rien n'a "
     "été installé :"},
    {"IDS_SIGNATURE_NOKEYS",
     "Une distribution signée est exigée, mais aucune clé de confiance n'est installée : "
     "aucune signature ne peut donc être reconnue. Rien n'a été installé :"},
    {"IDS_SIGNATURE_NOTFILE",
     "Le fichier de signature de la distribution est un dossier, un fichier spécial ou un lien "
     "qui ne mène à aucun fichier, ou il ne peut pas être lu. Rien n'a été installé :"},
    {"IDS_SIGNATURE_DAMAGED",
     "Le fichier de signature de la distribution n'est pas une signature minisign complète. "
     "Rien n'a été installé :"},
    {"IDS_TRUSTEDKEY_BAD",
     "Ce fichier de clé de confiance ne peut pas être lu ou n'est pas une clé publique "
     "minisign. Rien n'a été installé :"},
    {"IDS_WELCOME_SIGNED", "Signé avec la clé de confiance %1."},
    {"IDS_SETUP_TILDE",
     "Un répertoire des modèles ne peut commencer par ~ que pour désigner le répertoire "
     "personnel (~ ou ~/...). Indiquez le chemin complet au lieu de :"},
    {"IDS_CONSOLE_REPORTUNWRITTEN",
     "Le rapport pour les scripts n'a pas pu être écrit sur la sortie standard :"},
    {"IDS_ICON_ERROR", "Erreur"},
    {"IDS_ICON_QUESTION", "Question"},
};
}  // namespace

// Ids are plain string literals, so the compiler checks neither their spelling nor whether one
// occurs twice: a mistyped id still builds and simply is not the id that callers ask for. Renaming
// one therefore means changing it in each language table and wherever it is used. Joins between
// literals go unchecked as well. In IDS_INSTALL_NOTAFILE the pieces "dossier ou ", "un " and
// "fichier spécial" give "dossier ou un fichier spécial" only because the first two end in a
// space. A comma slipped in between two pieces would make them separate initializers instead of
// one text.
DEFINE_MESSAGE_TABLE(kFrenchTable, kTexts);
