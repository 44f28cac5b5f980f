-- ibpsDetail rows of the CCMS answers of the central node that the windows
-- compose by hand: the cancellation answer 308, the status query answer 317,
-- the processing confirmation 900 and the discard notice 911.
--
-- One row per element, in document order under <Document>: aggregates are
-- Kind 1 rows holding their literal opening and closing tags, values are
-- Kind 0 rows. Indent is the nesting depth, 是否强制项 "M" marks elements the
-- format requires, Xml类型 holds the format's data type and DisplayWidth
-- follows its length. Amounts carry the currency attribute (特殊标记 7,
-- Ccy="CNY"). Rows inside an optional aggregate name its value elements in
-- LoadingCheckField, so the aggregate is written only when one of them has a
-- value. Repeating groups carry their ListGroup number; a window fills them
-- from its list grids, row 1 starting from the defaults of the group's rows.
--
-- Defaults make a whole sample from a fresh database: identifiers from the
-- counters (特殊标记 8 with 报文标识号序号), times from the clock (特殊标记 t),
-- bank codes and dates from the simulated bank's parameters (特殊标记 1:
-- 参与者行号 is the bank under test, which receives what the simulator
-- composes; 对方行号 the other bank; ccpc发起行 the central node; the work
-- dates are written yyyy-mm-dd). Identifiers of answered messages default to
-- 2013010100000001, a placeholder the tester overwrites with the real one.
-- Optional elements a tester rarely fills keep their row without a default.

-- 308 业务撤销应答报文
-- ccms.308.001.02 业务撤销应答报文: carried in ISO pacs.002.001.03 (FIToFIPmtStsRpt). The
-- reference has no CNAPS2 usage of it, so this layout is our own, built from the
-- ISO elements as beps.124 uses them: 撤销处理状态 in StsId (PR07 or PR09), the
-- reject code and text in StsRsnInf, and the clearing date of a processed
-- cancellation (PR07) in ClrSysRef (Max35Text in ISO; ISODate here so the
-- window gives it a date picker). 系统编号 is a window field only (AdditionFlag
-- 4: never written).
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('308', 1, '<FIToFIPmtStsRpt>', '', '<FIToFIPmtStsRpt>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FIToFIPaymentStatusReportV03', '', '', ''),
('308', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader37', '', '', ''),
('308', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('308', 5, '<InstgAgt>', '', '<InstgAgt>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('308', 6, '<FinInstnId>', '', '<FinInstnId>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('308', 7, '<ClrSysMmbId>', '', '<ClrSysMmbId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('308', 8, 'MmbId', '', '发起直接参与机构', 0, 6, '', '1', 'ccpc发起行', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 9, '</ClrSysMmbId>', '', '</ClrSysMmbId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('308', 10, '</FinInstnId>', '', '</FinInstnId>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('308', 11, '</InstgAgt>', '', '</InstgAgt>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('308', 12, '<InstdAgt>', '', '<InstdAgt>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('308', 13, '<FinInstnId>', '', '<FinInstnId>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('308', 14, '<ClrSysMmbId>', '', '<ClrSysMmbId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('308', 15, 'MmbId', '', '接收直接参与机构', 0, 6, '', '1', '参与者行号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 16, '</ClrSysMmbId>', '', '</ClrSysMmbId>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ClearingSystemMemberIdentification2', '', '', ''),
('308', 17, '</FinInstnId>', '', '</FinInstnId>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FinancialInstitutionIdentification7', '', '', ''),
('308', 18, '</InstdAgt>', '', '</InstdAgt>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'BranchAndFinancialInstitutionIdentification4', '', '', ''),
('308', 19, 'SysCd', '', '系统编号', 0, 3, 'HVPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 4, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('308', 20, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader37', '', '', ''),
('308', 21, '<OrgnlGrpInfAndSts>', '', '<OrgnlGrpInfAndSts>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupInformation20', '', '', ''),
('308', 22, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 23, 'OrgnlMsgNmId', '', '原报文类型', 0, 3, 'ccms.307.001.02', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 24, '</OrgnlGrpInfAndSts>', '', '</OrgnlGrpInfAndSts>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalGroupInformation20', '', '', ''),
('308', 25, '<TxInfAndSts>', '', '<TxInfAndSts>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'PaymentTransactionInformation26', '', '', ''),
('308', 26, 'StsId', '', '撤销处理状态', 0, 3, 'PR07', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 27, 'OrgnlInstrId', '', '原业务报文标识号', 0, 3, '', '0', '', '', '35', '', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 28, 'OrgnlTxId', '', '原明细标识号', 0, 3, '', '0', '', '', '35', '', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('308', 29, '<StsRsnInf>', '', '<StsRsnInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StatusReasonInformation8', '1', '业务拒绝处理码|业务拒绝信息', ''),
('308', 30, '<Rsn>', '', '<Rsn>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StatusReason6Choice', '1', '业务拒绝处理码', ''),
('308', 31, 'Prtry', '', '业务拒绝处理码', 0, 5, '', '0', '', '', '35', '', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '1', '业务拒绝处理码', ''),
('308', 32, '</Rsn>', '', '</Rsn>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StatusReason6Choice', '1', '业务拒绝处理码', ''),
('308', 33, 'AddtlInf', '', '业务拒绝信息', 0, 4, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '1', '业务拒绝处理码|业务拒绝信息', ''),
('308', 34, '</StsRsnInf>', '', '</StsRsnInf>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'StatusReasonInformation8', '1', '业务拒绝处理码|业务拒绝信息', ''),
('308', 35, 'ClrSysRef', '', '清算日期', 0, 3, '', '1', '小额工作日', '', '10', '', '', 0, 104, 1, '', 0, '', '', '', 0, 0, 'ISODate', '', '', ''),
('308', 36, '</TxInfAndSts>', '', '</TxInfAndSts>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'PaymentTransactionInformation26', '', '', ''),
('308', 37, '</FIToFIPmtStsRpt>', '', '</FIToFIPmtStsRpt>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'FIToFIPaymentStatusReportV03', '', '', '');

-- 317 业务状态查询应答报文
-- ccms.317.001.01 业务状态查询应答报文: carried in ISO camt.006.001.04 (RtrTx, namespace
-- urn:swift:xsd:camt.006.001.04). The reference has no CNAPS2 usage of it, so this
-- layout is our own after the ISO return-transaction message: the message id in
-- MsgId/Id (so the stores and the list filter find it as "Id"), the answered 316
-- in OrgnlBizQry, and the ISO choice RptOrErr: BizRpt with the queried business
-- and its status when 查询状态 is 0, OprlErr with the failure code and text when
-- it is 1 (AdditionFlag 3 on 查询状态). 查询状态 itself is a window field only
-- (AdditionFlag 4: never written).
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('317', 1, '<RtrTx>', '', '<RtrTx>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ReturnTransactionV04', '', '', ''),
('317', 2, '<MsgId>', '', '<MsgId>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'MessageIdentification1', '', '', ''),
('317', 3, 'Id', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('317', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('317', 5, '</MsgId>', '', '</MsgId>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'MessageIdentification1', '', '', ''),
('317', 6, 'QrySts', '', '查询状态', 0, 2, '0', '0', '', '', '1', 'M', '', 0, 80, 1, '', 4, '', '', '', 0, 0, 'Max1Text', '', '', ''),
('317', 7, '<OrgnlBizQry>', '', '<OrgnlBizQry>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalBusinessQuery1', '', '', ''),
('317', 8, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('317', 9, 'OrgnlInstgPty', '', '原发起参与机构', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('317', 10, 'OrgnlMsgNmId', '', '原报文类型', 0, 3, 'ccms.316.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('317', 11, '</OrgnlBizQry>', '', '</OrgnlBizQry>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OriginalBusinessQuery1', '', '', ''),
('317', 12, '<RptOrErr>', '', '<RptOrErr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TransactionReportOrError1Choice', '', '', ''),
('317', 13, '<BizRpt>', '', '<BizRpt>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'TransactionReport1', '', '', ''),
('317', 14, '<PmtId>', '', '<PmtId>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'PaymentIdentification1', '', '', ''),
('317', 15, 'PmtInstrRef', '', '查询原报文标识号', 0, 5, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max35Text', '', '', ''),
('317', 16, 'PrtryRef', '', '查询原明细标识号', 0, 5, '', '0', '', '', '35', '', '', 0, 304, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max35Text', '', '', ''),
('317', 17, '</PmtId>', '', '</PmtId>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'PaymentIdentification1', '', '', ''),
('317', 18, '<Pmt>', '', '<Pmt>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'PaymentInstruction1', '', '', ''),
('317', 19, 'InstgPty', '', '查询原发起参与机构', 0, 5, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max14Text', '', '', ''),
('317', 20, 'MsgNmId', '', '查询原报文类型', 0, 5, 'hvps.111.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max35Text', '', '', ''),
('317', 21, 'CreDt', '', '查询原委托日期', 0, 5, '', '1', '小额工作日', '', '10', 'M', '', 0, 104, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'ISODate', '', '', ''),
('317', 22, '<Sts>', '', '<Sts>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'PaymentStatus1', '', '', ''),
('317', 23, 'Prtry', '', '业务处理状态', 0, 6, 'PR04', '0', '', '', '4', 'M', '', 0, 80, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max4Text', '', '', ''),
('317', 24, 'RjctCd', '', '业务拒绝处理码', 0, 6, '', '0', '', '', '4', '', '', 0, 80, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max4Text', '', '', ''),
('317', 25, 'RjctInf', '', '业务拒绝信息', 0, 6, '', '0', '', '', '105', '', '', 0, 400, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max105Text', '', '', ''),
('317', 26, '</Sts>', '', '</Sts>', 1, 5, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'PaymentStatus1', '', '', ''),
('317', 27, 'NetgDt', '', '轧差日期', 0, 5, '', '1', '小额工作日', '', '10', '', '', 0, 104, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'ISODate', '', '', ''),
('317', 28, 'NetgRnd', '', '轧差场次', 0, 5, '', '1', '轧差场次', '', '2', '', '', 0, 80, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'Max2Text', '', '', ''),
('317', 29, 'SttlmDt', '', '清算日期', 0, 5, '', '1', '小额工作日', '', '10', '', '', 0, 104, 1, '', 3, '查询状态', ',0,', '', 0, 0, 'ISODate', '', '', ''),
('317', 30, '</Pmt>', '', '</Pmt>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'PaymentInstruction1', '', '', ''),
('317', 31, '</BizRpt>', '', '</BizRpt>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',0,', '', 0, 0, 'TransactionReport1', '', '', ''),
('317', 32, '<OprlErr>', '', '<OprlErr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',1,', '', 0, 0, 'ErrorHandling1', '', '', ''),
('317', 33, '<Err>', '', '<Err>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',1,', '', 0, 0, 'ErrorHandling1Choice', '', '', ''),
('317', 34, 'Prtry', '', '查询失败处理码', 0, 5, '', '0', '', '', '4', 'M', '', 0, 80, 1, '', 3, '查询状态', ',1,', '', 0, 0, 'Max4Text', '', '', ''),
('317', 35, '</Err>', '', '</Err>', 1, 4, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',1,', '', 0, 0, 'ErrorHandling1Choice', '', '', ''),
('317', 36, 'Desc', '', '查询失败信息', 0, 4, '', '0', '', '', '140', '', '', 0, 400, 1, '', 3, '查询状态', ',1,', '', 0, 0, 'Max140Text', '', '', ''),
('317', 37, '</OprlErr>', '', '</OprlErr>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 3, '查询状态', ',1,', '', 0, 0, 'ErrorHandling1', '', '', ''),
('317', 38, '</RptOrErr>', '', '</RptOrErr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'TransactionReportOrError1Choice', '', '', ''),
('317', 39, '</RtrTx>', '', '</RtrTx>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ReturnTransactionV04', '', '', '');

-- 900 通用处理确认报文
-- ccms.900.001.02: 通用处理确认报文, as published. The composed 900 answers a 121 of the
-- bank under test (原报文类型 beps.121.001.01, 系统编号 BEPS, status PR03 with
-- 轧差场次); the windows turn 原报文类型 into the system codes. The receipt engine
-- builds its 900 from ibpsReturn, not from these rows.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('900', 1, '<CmonConf>', '', '<CmonConf>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CmonConfV01', '', '', ''),
('900', 2, '<GrpHdr>', '', '<GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('900', 3, 'MsgId', '', '报文标识号', 0, 3, '', '8', '报文标识号序号', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('900', 4, 'CreDtTm', '', '报文发送时间', 0, 3, '', 't', 'yyyy-mm-dd"T"hh:nn:ss', '', '19', 'M', '', 0, 176, 1, '', 0, '', '', '', 0, 0, 'ISODateTime', '', '', ''),
('900', 5, '<InstgPty>', '', '<InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('900', 6, 'InstgDrctPty', '', '发起直接参与机构', 0, 4, '', '1', 'ccpc发起行', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('900', 7, 'InstgPty', '', '发起参与机构', 0, 4, '', '1', 'ccpc发起行', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('900', 8, '</InstgPty>', '', '</InstgPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstgPty1', '', '', ''),
('900', 9, '<InstdPty>', '', '<InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('900', 10, 'InstdDrctPty', '', '接收直接参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('900', 11, 'InstdPty', '', '接收参与机构', 0, 4, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('900', 12, '</InstdPty>', '', '</InstdPty>', 1, 3, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'InstdPty1', '', '', ''),
('900', 13, 'SysCd', '', '系统编号', 0, 3, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('900', 14, 'Rmk', '', '备注', 0, 3, '', '0', '', '', '256', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max256Text', '', '', ''),
('900', 15, '</GrpHdr>', '', '</GrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'GroupHeader1', '', '', ''),
('900', 16, '<OrgnlGrpHdr>', '', '<OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OrgnlGrpHdr1', '', '', ''),
('900', 17, 'OrgnlMsgId', '', '原报文标识号', 0, 3, '2013010100000001', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('900', 18, 'OrgnlInstgPty', '', '原发起参与机构', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('900', 19, 'OrgnlMT', '', '原报文类型', 0, 3, 'beps.121.001.01', '0', '', '', '35', 'M', '', 0, 304, 1, '', 0, '', '', '', 0, 0, 'Max35Text', '', '', ''),
('900', 20, '</OrgnlGrpHdr>', '', '</OrgnlGrpHdr>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'OrgnlGrpHdr1', '', '', ''),
('900', 21, '<CmonConfInf>', '', '<CmonConfInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CmonConfInf1', '', '', ''),
('900', 22, 'PrcSts', '', 'NPC处理状态', 0, 3, 'PR03', '0', '', '', '4', 'M', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max4Text', '', '', ''),
('900', 23, 'PrcCd', '', 'NPC处理码', 0, 3, '', '0', '', '', '8', '', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '', '', ''),
('900', 24, 'PtyId', '', '拒绝业务的参与机构行号', 0, 3, '', '0', '', '', '14', '', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('900', 25, 'PtyPrcCd', '', '参与机构业务拒绝码', 0, 3, '', '0', '', '', '4', '', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max4Text', '', '', ''),
('900', 26, 'RjctInf', '', '业务拒绝信息', 0, 3, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '', '', ''),
('900', 27, 'PrcDt', '', '处理日期', 0, 3, '', '1', '小额工作日', '', '10', '', '', 0, 104, 1, '', 0, '', '', '', 0, 0, 'ISODate', '', '', ''),
('900', 28, 'NetgRnd', '', '轧差场次', 0, 3, '', '1', '轧差场次', '', '2', '', '', 0, 80, 1, '', 0, '', '', '', 0, 0, 'Max2Text', '', '', ''),
('900', 29, '</CmonConfInf>', '', '</CmonConfInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CmonConfInf1', '', '', ''),
('900', 30, '</CmonConf>', '', '</CmonConf>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'CmonConfV01', '', '', '');

-- 911 报文丢弃通知报文
-- ccms.911.001.02: 报文丢弃通知报文, as published. 系统编号 is a window field only
-- (AdditionFlag 4: the format has no SysCd); the windows put it into the header
-- system codes. 处理码 PR09 is a placeholder: the reference has no list of the
-- processing codes.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('911', 1, '<DscrdMsgNtfctn>', '', '<DscrdMsgNtfctn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DscrdMsgNtfctnV01', '', '', ''),
('911', 2, 'SysCd', '', '系统编号', 0, 2, 'BEPS', '0', '', '', '4', 'M', '', 0, 80, 1, '', 4, '', '', '', 0, 0, 'SystemCode1', '', '', ''),
('911', 3, '<DscrdInf>', '', '<DscrdInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DscrdInfV01', '', '', ''),
('911', 4, 'OrigSndr', '', '报文发起人', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('911', 5, 'OrigSndDt', '', '报文发起日期', 0, 3, '', 't', 'yyyymmdd', '', '8', 'M', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '', '', ''),
('911', 6, 'MT', '', '报文类型代码', 0, 3, 'beps.121.001.01', '0', '', '', '20', 'M', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('911', 7, 'MsgId', '', '通信级标识号', 0, 3, '20130101000000000001', '0', '', '', '20', 'M', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('911', 8, 'MsgRefId', '', '通信级参考号', 0, 3, '', '0', '', '', '20', '', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('911', 9, 'PrcCd', '', '处理码', 0, 3, 'PR09', '0', '', '', '8', 'M', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '', '', ''),
('911', 10, 'RjctInf', '', '拒绝信息', 0, 3, '', '0', '', '', '105', '', '', 0, 400, 1, '', 0, '', '', '', 0, 0, 'Max105Text', '', '', ''),
('911', 11, '</DscrdInf>', '', '</DscrdInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DscrdInfV01', '', '', ''),
('911', 12, '</DscrdMsgNtfctn>', '', '</DscrdMsgNtfctn>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'DscrdMsgNtfctnV01', '', '', '');
