/*
 * Ties the speech link service to its data log member: saving takes the service's settings
 * document, loading hands the bytes back to the service.
 */
#include "speechlink/boulinkdatalogmember.h"

#include "speechlink/boulinkservice.h"

TBouLinkDataLogMember::TBouLinkDataLogMember(TBouLinkService& service)
    : TDataLogSimpleMember(
          DataLogMember::BouLink, [&service](TDataLogWriteKind) { return service.SettingDocument(); },
          [&service](const QByteArray& bytes, TUseSavedFormPos) {
              return service.LoadFromDataLogDocument(bytes);
          },
          TDataLogMemberMark::NotCounted) {}
