-- The counting queries of the reconciliation replies select the messages of
-- one work date, type, status and bank (and netting round); these indexes
-- answer them, and read every column they need, without touching the rows.
create index if not exists rcvinfo_check on rcvinfo (workdate, ibpstype, returnstatus, sender, zhacha);
create index if not exists sndinfo_check on sndinfo (workdate, ibpstype, returnstatus, receiver, zhacha);
